// Build tool: writes the About picture and the program icons into the folder named by its
// one argument, for the Qt resources of the About unit.
#include <cstdio>
#include <fstream>
#include <string>

#include "icon.h"
#include "landscape.h"
#include "raster.h"

namespace {

// The sizes of the hicolor icon theme; the program's own resources take 32 and 64.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = WriteFile(folder + "/landscape.bmp", art::EncodeBmp24(art::DrawLandscape()));
  for (const int size : kIconSizes) {
    ok = WriteFile(folder + "/icon" + std::to_string(size) + ".png",
                   art::EncodePng(art::DrawIcon(size))) &&
         ok;
  }
  return ok ? 0 : 1;
}
