// extras_server: the more-games feed, its thumbnails, store and counter pages, the probe's
// answer and the walkthrough video, on 127.0.0.1, until stopped with Ctrl-C.
//
//   extras_server [--port 8642] [--video build/walkthrough.webm]

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "extras.hpp"

namespace {
// A signal handler may portably write only a few kinds of object, this type among them; volatile
// makes the loop read it afresh.
volatile std::sig_atomic_t stopping = 0;
}

int main(int argc, char** argv) {
  int port = 8642;
  std::filesystem::path video = TD_WALKTHROUGH_VIDEO;
  // Arguments are taken in pairs, so a lone last one is ignored: "--port" without a value keeps
  // 8642.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--port") {
      // Text that is not a number gives 0, which start() takes as any free port.
      port = std::atoi(argv[i + 1]);
    } else if (flag == "--video") {
      video = argv[i + 1];
    } else {
      std::cerr << "usage: extras_server [--port PORT] [--video FILE.webm]\n";
      return 2;
    }
  }
  tools::ExtrasServer server(video);
  if (server.start(port) == 0) {
    std::cerr << "extras_server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  const std::string base = server.base();
  std::cout << "extras_server: listening on " << base << " (video: " << video.string() << ")\n"
            << "Play against it:\n"
            << "  ./build/thirteen-doors --set probeHost=127.0.0.1:" << port
            << " --set crossPromotionBase=" << base << "/ --set videoPlayerUrl=" << base << "\n"
            << std::flush;
  // The handler only sets the flag; its arrival also wakes pause(), so the loop ends and the
  // server is shut down in order.
  std::signal(SIGINT, [](int) { stopping = 1; });
  std::signal(SIGTERM, [](int) { stopping = 1; });
  while (!stopping) pause();
  server.stop();
  return 0;
}
