// Components: an owner deletes what it owns, and an earlier delete leaves the owner's list.
#include <gtest/gtest.h>

#include "object.h"

namespace {

TEST(ComponentTest, AnOwnerDeletesWhatItOwnsAndAnEarlierDeleteLeavesTheList) {
  int deleted = 0;
  struct Counted : forms::TComponent {
    Counted(forms::TComponent* owner, int* counter) : TComponent(owner), counter_(counter) {}
    ~Counted() override { ++*counter_; }
    int* counter_;
  };
  {
    forms::TComponent owner(nullptr);
    new Counted(&owner, &deleted);
    auto* early = new Counted(&owner, &deleted);
    new Counted(&owner, &deleted);
    delete early;
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 3);
}

}  // namespace
