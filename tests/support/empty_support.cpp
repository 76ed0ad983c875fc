// Keeps the support library non-empty while it has no other fixtures.
namespace melvik_test_support {
int kSupportLibraryAnchor = 0;
}
