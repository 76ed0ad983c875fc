// Build tool: writes the About picture and the program icons into the folder named by its
// one argument: for the Qt resources of the About unit, and the icon file of the Windows
// program's resources.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ico.h"
#include "icon.h"
#include "landscape.h"
#include "raster.h"

namespace {

// The sizes of the hicolor icon theme; the window icon takes 32 and 64.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// The sides Windows picks from: small and large icons at 100 % to 200 %, and the tile size.
constexpr int kWindowsIconSides[] = {16, 20, 24, 32, 40, 48, 64, 256};

std::string WindowsIcon() {
  std::vector<art::Raster> images;
  for (const int side : kWindowsIconSides) images.push_back(art::DrawIcon(side));
  return art::EncodeIco(images);
}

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
  ok = WriteFile(folder + "/icon.ico", WindowsIcon()) && ok;
  return ok ? 0 : 1;
}
