// window_play: plays a scenario script headless and writes down what the player did, each
// input at its game time in stage pixels, as a plan that play.sh performs in a real window
// with the mouse and the keyboard (xdotool). The script's screenshots become points where the
// real window is photographed.
//
//   window_play --script tests/scenarios/playthrough.td --out build/playthrough.plan
//
// Plan lines: "MS down|move|up X Y", "MS key NAME" (an X key name, pressed and let go),
// "MS keydown NAME" / "MS keyup NAME" (a key held, Space), "MS text CHAR",
// "MS shot NAME", where MS is the game time in milliseconds.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "automation/driver.hpp"

namespace {

int usage() {
  std::cerr << "usage: window_play --script FILE --out FILE [--assets DIR]\n";
  return 2;
}

const char* phaseName(platform::PointerPhase phase) {
  switch (phase) {
    case platform::PointerPhase::Down:
      return "down";
    case platform::PointerPhase::Move:
      return "move";
    case platform::PointerPhase::Up:
      return "up";
  }
  return "move";
}

// The key a desktop player presses for each of the game's keys (see the window's key map).
const char* xKeyName(platform::Key key) {
  switch (key) {
    case platform::Key::Back:
      return "Escape";
    case platform::Key::Menu:
      return "Menu";
    case platform::Key::Tab:
      return "Tab";
    case platform::Key::Backspace:
      return "BackSpace";
    case platform::Key::Enter:
      return "Return";
    case platform::Key::Left:
      return "Left";
    case platform::Key::Right:
      return "Right";
    case platform::Key::Down:
      return "Down";
    case platform::Key::Space:
      return "space";
    case platform::Key::Search:
    case platform::Key::Other:
      break;
  }
  return nullptr;
}

// A mouse has one button to hold: a script that presses again before it releases cannot be
// played with one.
struct PointerState {
  bool down = false;
  bool impossible = false;
  void follow(const automation::PlayedEvent& event) {
    if (event.kind != automation::PlayedEvent::Kind::Pointer) return;
    if (event.phase == platform::PointerPhase::Down && down) impossible = true;
    if (event.phase != platform::PointerPhase::Move)
      down = event.phase == platform::PointerPhase::Down;
  }
};

void writeEvent(std::ostream& out, const automation::PlayedEvent& event) {
  using Kind = automation::PlayedEvent::Kind;
  out << event.time / platform::kMicrosPerMilli << ' ';
  switch (event.kind) {
    case Kind::Pointer:
      out << phaseName(event.phase) << ' ' << event.at.x << ' ' << event.at.y << '\n';
      return;
    case Kind::Key:
    case Kind::KeyUp: {
      const char* name = xKeyName(event.key);
      if (!name) {
        out << "# a key with no desktop counterpart\n";
      } else if (event.key == platform::Key::Space) {  // held: pressed and let go apart
        out << (event.kind == Kind::Key ? "keydown " : "keyup ") << name << '\n';
      } else if (event.kind == Kind::Key) {
        out << "key " << name << '\n';
      } else {
        out << "# let go with its press\n";
      }
      return;
    }
    case Kind::Text:
      out << "text " << event.text << '\n';
      return;
    case Kind::Screenshot:
      out << "shot " << event.text << '\n';
      return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path script, out, assets = TD_ASSET_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--script")
      script = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
    else if (flag == "--assets")
      assets = argv[i + 1];
    else
      return usage();
  }
  if (argc % 2 == 0 || script.empty() || out.empty()) return usage();
  try {
    std::ofstream plan(out);
    if (!plan) {
      std::cerr << "window_play: cannot write " << out.string() << "\n";
      return 1;
    }
    automation::DriverOptions options;
    options.assets = assets;
    options.screenshotDir = std::filesystem::temp_directory_path();
    PointerState pointer;
    options.onPlayed = [&](const automation::PlayedEvent& event) {
      pointer.follow(event);
      writeEvent(plan, event);
    };
    int result = automation::runScript(script, std::move(options));
    if (result == 0 && pointer.impossible) {
      std::cerr << "window_play: the script presses the pointer again before releasing it,"
                   " which no mouse can do; no plan written\n";
      result = 1;
    }
    if (result != 0) {
      if (!pointer.impossible)
        std::cerr << "window_play: the script failed headless; no plan written\n";
      plan.close();
      std::filesystem::remove(out);
    }
    return result;
  } catch (const std::exception& e) {
    std::cerr << "window_play: " << e.what() << "\n";
    return 1;
  }
}
