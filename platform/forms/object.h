// Base classes of the window layer: objects, owned components, the exception class.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace forms {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event handler; Sender is the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object that may own others: the owner deletes what it owns, the last created first,
// when it is destroyed. An owned object that is deleted earlier leaves its owner's list.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }

 protected:
  // Deletes every owned component now; containers call it before their widget goes.
  void DestroyComponents();

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
};

// The platform's exception class: its message is what the error box shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

}  // namespace forms
