#include "svg_map.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dot_output.h"
#include "world_view.h"

namespace zyndump {
namespace {

// The DOT graph with a link on every room node. A node named again later in a graph gets the attributes
// added to those it has, so the map's own text stays as --map prints it.
std::string linkedGraph(const GameImage& game) {
  std::ostringstream dot;
  writeDot(dot, game);
  std::string graph = dot.str();
  std::string links;
  for (int r = world::kFirstRoom; r <= game.world.maxRoom; ++r) {
    std::string node = "  room" + std::to_string(r) + " [";
    if (graph.find("\n" + node) == std::string::npos) continue;
    links += node + "URL=\"#room-" + std::to_string(r) + "\", target=\"_top\"];\n";
  }
  std::size_t end = graph.rfind('}');
  return end == std::string::npos ? graph : graph.substr(0, end) + links + graph.substr(end);
}

// Removes the file it names when it goes.
struct TempFile {
  std::string path;
  ~TempFile() {
    if (!path.empty()) std::remove(path.c_str());
  }
};

}  // namespace

std::optional<std::string> drawSvgMap(const GameImage& game) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zyndump-map-XXXXXX").string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return std::nullopt;
  close(fd);
  TempFile dotFile{pattern};
  {
    std::ofstream out(dotFile.path, std::ios::binary);
    out << linkedGraph(game);
    if (!out.flush()) return std::nullopt;
  }
  // The temporary name holds only the letters and digits of mkstemp, so it needs no quoting.
  FILE* pipe = popen(("dot -Tsvg " + dotFile.path + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string svg;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) svg.append(buffer, n);
  int status = pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  std::size_t start = svg.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  return svg.substr(start);
}

}  // namespace zyndump
