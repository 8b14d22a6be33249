#include "host/sdl/gl_probe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace host::sdl {
namespace {

constexpr int kTimeoutMs = 2000;

// In the child: the name, or nothing.
void WriteGlName(int fd) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return;
  if (SDL_GL_CreateContext(probe)) {  // the process ends with it
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string ? get_string(kGlRenderer) : nullptr;
    if (text) {
      const char* name = reinterpret_cast<const char*>(text);
      [[maybe_unused]] const ssize_t n = write(fd, name, std::strlen(name));
    }
  }
}

}  // namespace

std::string ProbeGlRenderer() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (child == 0) {
    close(fds[0]);
    WriteGlName(fds[1]);
    _exit(0);  // no exit handlers: they belong to the parent
  }
  close(fds[1]);
  std::string name;
  char buffer[256];
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, kTimeoutMs) > 0) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    name.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);  // a driver that hangs costs the probe, not the start
    waitpid(child, &status, 0);
  }
  return name;
}

}  // namespace host::sdl
