// Linked with MinGW's shared runtime on purpose: the import check must refuse this program.
#include <iostream>
#include <string>

int main(int argc, char**) {
  const std::string text(static_cast<std::size_t>(argc), 'x');
  std::cout << text << '\n';
  return 0;
}
