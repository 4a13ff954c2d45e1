/*
 * Turns the program's arguments into a CommandLine and finds the asset folder for the run.
 * parseCommandLine walks the arguments once from left to right, fills in the options as it goes
 * and stops at the first mistake with a message in error. Rules that tie two options together are
 * checked after the walk, so the order on the command line does not matter to them. The filled
 * CommandLine then goes to findAssets, which tries one place after another.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/program_folder.hpp"

namespace app {

// The setting names come from Settings::names(), so that list is not kept by hand here. The
// options are: a new branch in parseCommandLine needs its own line in this text.
std::string usageText() {
  std::string text =
      "Usage: thirteen-doors [options]\n"
      "\n"
      "A point-and-click escape game: find your way out through thirteen doors.\n"
      "\n"
      "Options:\n"
      "  --help               show this text and exit\n"
      "  --version            print the version and exit\n"
      "  --fullscreen         start fullscreen (F11 or Alt+Enter toggle it in the game)\n"
      "  --headless           run without a window or sound, on a virtual clock\n"
      "  --script FILE        run the automation script FILE headless; exit 0 when every\n"
      "                       line held, 1 otherwise\n"
      "  --screenshots DIR    folder for a script's screenshots (default: the current one)\n"
      "  --assets DIR         the asset folder (default: $THIRTEEN_DOORS_ASSETS, or the one\n"
      "                       the game was built with)\n"
      "  --set NAME=VALUE     change a setting; the settings are:\n";
  for (const std::string& name : Settings::names())
    text += "                         " + name + "\n";
  text += "  --verbose            print the run's log to the error output\n";
  text +=
      "  --timing             with --script: print one line to the error output at the end,\n"
      "                       'timing: G s of game time in W s of wall time, Rx real time;\n"
      "                       memory: P MB private, M MB peak resident'\n";
  text +=
      "  --render SYMBOL[:FRAME] FILE\n"
      "                       draw one symbol of the assets into the PNG FILE and exit\n"
      "  --puzzle-chart FILE  write what each step of the game needs and gives as Graphviz\n"
      "                       DOT into FILE, and as SVG beside it when dot is on the PATH\n";
  return text;
}

std::string versionText() {
  return std::string("thirteen-doors ") + TD_VERSION + "\n";
}

namespace {

// Why `file` cannot be a script, or nothing when it can: only a regular file is read, since a
// folder opens as an empty stream and a device may never end.
std::optional<std::string> notAScript(const std::filesystem::path& file) {
  // The error_code form reports a missing file through the status instead of throwing. Links are
  // followed, so a link to a regular file passes.
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return "no file '" + file.string() + "'";
  if (!std::filesystem::is_regular_file(status)) return "'" + file.string() + "' is not a file";
  return std::nullopt;
}

// A frame number: the whole text is a whole number from 1 ("1e3" and "2x" are not frames).
bool parseFrame(std::string_view text, int& frame) {
  int value = 0;
  // from_chars skips no spaces and takes no plus sign. Empty text and a number too large for an
  // int come back as a problem, and "-3" parses but fails the test for 1. In each of these cases
  // frame keeps its old value.
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc{} || end != text.data() + text.size() || value < 1) return false;
  frame = value;
  return true;
}

}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The option's value; an empty one ('') is as good as none, so it is refused too.
    auto value = [&](const char* what) -> std::optional<std::string> {
      // i is captured by reference, so taking a value also moves the loop past it. The next
      // argument is taken as it stands: in "--script --verbose" the second word is the file name.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = arg + " needs " + what;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--timing") {
      options.timing = true;
    } else if (arg == "--script") {
      auto file = value("a file name");
      if (!file) return std::nullopt;
      if (auto problem = notAScript(*file)) {
        error = "--script: " + *problem;
        return std::nullopt;
      }
      options.script = *file;
      // A script implies headless, which is why the check after the loop stops only a --headless
      // given without one.
      options.headless = true;
    } else if (arg == "--screenshots") {
      auto dir = value("a folder name");
      if (!dir) return std::nullopt;
      options.screenshots = *dir;
    } else if (arg == "--assets") {
      auto dir = value("a folder name");
      if (!dir) return std::nullopt;
      options.assets = *dir;
    } else if (arg == "--render") {
      auto what = value("SYMBOL[:FRAME] FILE");
      // value() has already moved i to the first word, so i + 1 is FILE here. The message names
      // both words whichever is absent.
      if (!what || i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = "--render needs SYMBOL[:FRAME] FILE";
        return std::nullopt;
      }
      options.renderOutput = argv[++i];
      // "Door:12" has its colon at 4, which gives symbol "Door" and frame 12. Without a colon the
      // whole text is the symbol and the frame stays 1. "Door:" is refused, because an empty frame
      // is no number.
      auto colon = what->find(':');
      options.renderSymbol = what->substr(0, colon);
      if (options.renderSymbol.empty()) {
        error = "--render: '" + *what + "' names no symbol";
        return std::nullopt;
      }
      if (colon != std::string::npos && !parseFrame(what->substr(colon + 1), options.renderFrame)) {
        error = "--render: '" + what->substr(colon + 1) + "' is not a frame number (1 or more)";
        return std::nullopt;
      }
    } else if (arg == "--puzzle-chart") {
      auto file = value("a file name");
      if (!file) return std::nullopt;
      options.puzzleChart = *file;
    } else if (arg == "--set") {
      auto assignment = value("NAME=VALUE");
      if (!assignment) return std::nullopt;
      if (auto problem = options.settings.apply(*assignment)) {
        error = *problem;
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // --help is exempt here and below, so the usage text can be had with an otherwise incomplete
  // command line.
  if (options.headless && options.script.empty() && !options.help) {
    error = "--headless needs --script FILE: there is nobody to play";
    return std::nullopt;
  }
  if (options.timing && options.script.empty() && !options.help) {
    error = "--timing needs --script FILE: only a script's run is timed";
    return std::nullopt;
  }
  return options;
}

std::filesystem::path findAssets(const CommandLine& options, const char* argv0) {
  // A folder named by the option or the environment is returned unchecked; a wrong one shows up
  // when the assets are loaded, not here.
  if (options.assets) return *options.assets;
  if (const char* fromEnv = std::getenv("THIRTEEN_DOORS_ASSETS"); fromEnv && *fromEnv)
    return fromEnv;
  std::error_code ignored;
  std::filesystem::path folder = platform::programFolder();
  // When the platform cannot tell the folder, it is worked out from argv0. If that fails too,
  // folder is empty and the candidates are relative to the current directory.
  if (folder.empty()) folder = std::filesystem::weakly_canonical(argv0, ignored).parent_path();
  for (const auto& candidate :
       {folder / "assets", folder / ".." / "share" / "thirteen-doors" / "assets"}) {
    // A folder counts as the assets only if it holds "timelines", so an unrelated folder called
    // assets is passed over. An error while looking counts as no.
    if (std::filesystem::is_directory(candidate / "timelines", ignored)) return candidate;
  }
  return TD_ASSET_DIR;
}

}  // namespace app
