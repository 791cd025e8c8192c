#include "dot_output.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "label_names.h"
#include "world_view.h"

namespace zyndump {
namespace {

constexpr std::size_t kNoteWidth = 36;  // characters per line of a message note, so notes stay narrow

std::string quoted(std::string_view text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    if (c == '\n') {
      q += "\\n";
      continue;
    }
    q += c;
  }
  return q + "\"";
}

// The message as a note: its lines joined and wrapped at word boundaries.
std::string noteText(const GameImage& game, int message) {
  std::string words;
  for (const std::string& line : textLines(game, game.messageRefs[static_cast<std::size_t>(message)])) {
    words += (words.empty() ? "" : " ") + line;
  }
  if (words.empty()) return "message " + std::to_string(message);
  std::string wrapped, line;
  std::size_t at = 0;
  while (at < words.size()) {
    std::size_t end = words.find(' ', at);
    std::string word = words.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? words.size() : end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > kNoteWidth) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return wrapped + line;
}

std::string roomNode(int room) { return "room" + std::to_string(room); }

struct Edge {
  int from = 0;
  std::string to;  // the node of a message note or of a value that names nothing
  std::string label;
};

// What the map shows, gathered before any of it is printed: the rooms (unused ones left out, those an exit
// leads to put back in), the exits between rooms by their two ends, and the exits to message notes or to
// values that name nothing.
struct RoomGraph {
  std::set<int> rooms;
  // Exits between two rooms, in both directions, are drawn as one edge with a label at each end.
  std::map<std::pair<int, int>, std::vector<std::string>> exits;
  std::set<int> notes;
  std::vector<Edge> messageEdges;
  std::map<int, std::string> strays;  // exit values that are neither rooms nor messages, by node
};

RoomGraph buildRoomGraph(const GameImage& game) {
  const world::WorldTables& w = game.world;
  RoomGraph g;
  for (int r = world::kFirstRoom; r <= w.maxRoom; ++r) {
    if (!isUnusedRoom(game, r)) g.rooms.insert(r);
  }
  for (int r : g.rooms) {  // a room added on the way is visited too when it comes later
    const world::RoomRecord& room = w.room(r);
    for (std::size_t e = 0; e < room.exits.size(); ++e) {
      if (room.exits[e] == 0) continue;
      Place target = exitPlace(game, room.exits[e]);
      std::string direction(kDirectionNames[e]);
      if (target.kind == Place::Kind::Room) {
        g.rooms.insert(target.number);
        g.exits[{r, target.number}].push_back(direction);
      } else if (target.kind == Place::Kind::Message) {
        g.notes.insert(target.number);
        g.messageEdges.push_back({r, "message" + std::to_string(target.number), direction});
      } else {
        auto stray = g.strays.emplace(target.number, "stray" + std::to_string(g.strays.size() + 1)).first;
        g.messageEdges.push_back({r, stray->second, direction});
      }
    }
  }
  return g;
}

void printDot(std::ostream& out, const GameImage& game, const RoomGraph& g) {
  const world::WorldTables& w = game.world;
  out << "digraph " << quoted(game.gameName) << " {\n";
  out << "  graph [label=" << quoted(game.gameName + " room map")
      << ", labelloc=t, fontname=Helvetica, charset=latin1];\n";
  out << "  node [shape=box, style=rounded, fontname=Helvetica];\n";
  out << "  edge [fontname=Helvetica, fontsize=10, labelfontsize=9, labeldistance=2];\n";

  for (int r : g.rooms) {
    out << "  " << roomNode(r) << " [label="
        << quoted(w.room(r).name + "\n(" + std::to_string(r) + ")" +
                  labelSuffix(game.labels.find("room", r)));
    if (r == w.settings.startingRoom) out << ", penwidth=2.5";
    out << "];\n";
  }
  for (int m : g.notes) {
    out << "  message" << m << " [shape=note, style=\"\", fontsize=10, label=" << quoted(noteText(game, m))
        << "];\n";
  }
  for (const auto& [value, node] : g.strays) {
    out << "  " << node << " [shape=plaintext, label=" << quoted("exit value " + std::to_string(value))
        << "];\n";
  }

  std::set<std::pair<int, int>> drawn;
  for (const auto& [ends, labels] : g.exits) {
    auto [from, to] = ends;
    if (drawn.count(ends)) continue;
    drawn.insert(ends);
    auto back = g.exits.find({to, from});
    auto joined = [](const std::vector<std::string>& list) {
      std::string text;
      for (const std::string& l : list) text += (text.empty() ? "" : ", ") + l;
      return text;
    };
    if (from != to && back != g.exits.end()) {
      drawn.insert({to, from});
      out << "  " << roomNode(from) << " -> " << roomNode(to)
          << " [dir=both, taillabel=" << quoted(joined(labels))
          << ", headlabel=" << quoted(joined(back->second)) << "];\n";
    } else {
      out << "  " << roomNode(from) << " -> " << roomNode(to) << " [label=" << quoted(joined(labels))
          << "];\n";
    }
  }
  for (const Edge& e : g.messageEdges) {
    out << "  " << roomNode(e.from) << " -> " << e.to << " [style=dashed, label=" << quoted(e.label)
        << "];\n";
  }
  out << "}\n";
}

}  // namespace

void writeDot(std::ostream& out, const GameImage& game) { printDot(out, game, buildRoomGraph(game)); }

}  // namespace zyndump
