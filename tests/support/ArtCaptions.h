// The captions the art tool writes on frames and images (data/art_captions.txt),
// read once: a line is a frame's or an image's name, then its caption after a
// space or a tab; empty lines and lines starting with '#' say nothing, and a
// name without a caption has none. Needs nothing of the engine, so every test
// program can read what the art says. No GoogleTest here.
#pragma once

#include <fstream>
#include <map>
#include <string>

namespace ddz::tour {

// The captions by frame or image name.
inline const std::map<std::string, std::string>& ArtCaptions() {
  static const std::map<std::string, std::string> captions = [] {
    std::map<std::string, std::string> out;
    std::ifstream in(std::string(DDZ_SOURCE_DIR) + "/data/art_captions.txt");
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      const auto space = line.find_first_of(" \t");
      const auto text = space == std::string::npos ? space : line.find_first_not_of(" \t\r", space);
      if (text != std::string::npos)
        out[line.substr(0, space)] = line.substr(text, line.find_last_not_of(" \t\r") - text + 1);
    }
    return out;
  }();
  return captions;
}

}  // namespace ddz::tour
