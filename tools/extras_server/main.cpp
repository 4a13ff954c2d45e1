// extras_server: the more-games feed, its thumbnails, store and counter pages, the probe's
// answer and the walkthrough video, on 127.0.0.1, until stopped with Ctrl-C.
//
//   extras_server [--port 8642] [--video build/walkthrough.webm]

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "extras.hpp"

namespace {

// Turns the command line into Options, runs one ExtrasServer with them and sleeps until a signal
// asks it to end. Requests are answered on the server's own threads, so the main thread only
// prints the address and waits. SIGINT or SIGTERM sets this flag, and main then stops the server
// and returns 0. Bad options exit with 2, a failure to listen with 1.
volatile std::sig_atomic_t stopping = 0;

constexpr const char* kUsage =
    "usage: extras_server [--port PORT] [--video FILE.webm]\n"
    "\n"
    "Serves the more-games feed, its thumbnails, the store and counter pages, the\n"
    "connectivity probe's answer and the walkthrough video on 127.0.0.1 until Ctrl-C.\n"
    "\n"
    "  --port PORT     the port to listen on, 1 to 65535 (default 8642); one already\n"
    "                  taken is refused\n"
    "  --video FILE    the WebM served at /v/ID (default: the build's walkthrough.webm)\n"
    "  --help          show this text and exit\n";

struct Options {
  int port = 8642;
  std::filesystem::path video = TD_WALKTHROUGH_VIDEO;
  bool help = false;
};

// The whole text must be a number: "80x" parses as 80 but stops before the x, so it is refused. 0
// is refused too, though start() would take it as any free port.
std::optional<int> portNumber(std::string_view text) {
  int port = 0;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (problem != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

// The options, or nothing after saying on the error output what is wrong with them.
std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on, so a bad option after --help is still an error.
      options.help = true;
      continue;
    }
    if (flag != "--port" && flag != "--video") {
      std::cerr << "extras_server: unknown option '" << flag << "'\n" << kUsage;
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      std::cerr << "extras_server: " << flag << " needs a value\n" << kUsage;
      return std::nullopt;
    }
    // Steps past the value, so the loop's own increment lands on the next flag. A repeated option
    // keeps its last value.
    const std::string_view value = argv[++i];
    if (flag == "--video") {
      options.video = value;
    } else if (auto port = portNumber(value)) {
      options.port = *port;
    } else {
      std::cerr << "extras_server: '" << value << "' is not a port (1 to 65535)\n";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parse(argc, argv);
  if (!options) return 2;
  if (options->help) {
    std::cout << kUsage;
    return 0;
  }
  // The constructor draws all thumbnails, so they are ready before the port opens.
  tools::ExtrasServer server(options->video);
  const int port = options->port;
  if (server.start(port) == 0) {
    std::cerr << "extras_server: cannot listen on 127.0.0.1:" << port << ": "
              << server.listenError() << "; choose another with --port\n";
    return 1;
  }
  const std::string base = server.base();
  std::cout << "extras_server: listening on " << base << " (video: " << options->video.string()
            << ")\n"
            << "Play against it:\n"
            << "  ./build/thirteen-doors --set probeHost=127.0.0.1:" << port
            << " --set crossPromotionBase=" << base << "/ --set videoPlayerUrl=" << base << "\n"
            << std::flush;
  // A second Ctrl-C ends the program at once, should a client still hold a connection open.
  auto stop = [](int signal) {
    stopping = 1;
    // Resets only the signal that came: SIGTERM after a Ctrl-C still lands here.
    std::signal(signal, SIG_DFL);
  };
  std::signal(SIGINT, stop);
  std::signal(SIGTERM, stop);
  while (!stopping) pause();
  // Joins the listening thread; the destructor's own stop() then finds nothing to join and
  // returns.
  server.stop();
  return 0;
}
