// line-bridge: the device end of a serial line for Windows tests under Wine. A Windows program
// cannot reach a pseudo-terminal's master, so this Linux program holds it and hands its bytes
// over a loopback TCP connection.
//
//   line-bridge LINK -- COMMAND [ARGS...]
//
// Runs COMMAND with MELVIK_LINE_BRIDGE_PORT set to the loopback port it listens on, and ends
// with COMMAND's exit status. Each connection gets a fresh pseudo-terminal: LINK (the path
// Wine maps a COM port to) is pointed at its slave, one byte kReady says the line is there,
// and from then on the connection carries the line's bytes both ways. When the test closes
// the connection the master is closed, so the port's holder sees the device vanish, and LINK
// is removed. The relay reads from one side only while the other can take the bytes, so a
// test that stops reading fills the line's queues as a device that stops reading would.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kReady = 'R';
constexpr const char* kPortVariable = "MELVIK_LINE_BRIDGE_PORT";
constexpr std::size_t kChunkSize = 4096;
// Small socket buffers, so that the line's queues fill soon after the test stops reading.
constexpr int kSocketBufferSize = 4096;
constexpr int kPollIntervalMs = 100;  // how often the child's end is looked for
constexpr int kExitFailure = 125;

void Fail(const char* what) {
  std::fprintf(stderr, "line-bridge: %s: %s\n", what, std::strerror(errno));
  std::exit(kExitFailure);
}

void SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    Fail("fcntl");
  }
}

// One pseudo-terminal behind LINK, alive while its connection is.
struct Line {
  int client = -1;
  int master = -1;
  int slave = -1;  // held so that the master never reports a hang-up of its own
  std::vector<char> toClient;
  std::vector<char> toMaster;
};

void PointLink(const std::string& link, const char* slavePath) {
  const std::string temporary = link + ".new";
  unlink(temporary.c_str());
  if (symlink(slavePath, temporary.c_str()) != 0 || rename(temporary.c_str(), link.c_str()) != 0) {
    Fail("symlink");
  }
}

// False when the client has gone before the line was made; the bridge then waits for the next.
bool Open(Line& line, int client, const std::string& link) {
  char slavePath[PATH_MAX] = {};
  if (openpty(&line.master, &line.slave, slavePath, nullptr, nullptr) != 0) {
    Fail("openpty");
  }
  SetNonBlocking(line.master);
  SetNonBlocking(client);
  line.client = client;
  PointLink(link, slavePath);
  return send(client, &kReady, 1, MSG_NOSIGNAL) == 1;
}

void Close(Line& line, const std::string& link) {
  for (int* fd : {&line.client, &line.master, &line.slave}) {
    if (*fd >= 0) {
      close(*fd);
      *fd = -1;
    }
  }
  line.toClient.clear();
  line.toMaster.clear();
  unlink(link.c_str());
}

// Moves what one side has into pending, or drains pending into the other side. False once
// the side has gone.
bool Take(int from, std::vector<char>& pending) {
  std::array<char, kChunkSize> chunk{};
  const ssize_t got = read(from, chunk.data(), chunk.size());
  if (got > 0) {
    pending.assign(chunk.begin(), chunk.begin() + got);
    return true;
  }
  return got < 0 && (errno == EAGAIN || errno == EINTR);
}

bool Give(int to, std::vector<char>& pending) {
  const ssize_t put = write(to, pending.data(), pending.size());
  if (put > 0) {
    pending.erase(pending.begin(), pending.begin() + put);
    return true;
  }
  return put < 0 && (errno == EAGAIN || errno == EINTR);
}

int Listen(std::uint16_t& port) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) {
    Fail("socket");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    Fail("listen");
  }
  port = ntohs(address.sin_port);
  return listener;
}

pid_t StartChild(char** command, std::uint16_t port) {
  setenv(kPortVariable, std::to_string(port).c_str(), 1);
  const pid_t child = fork();
  if (child < 0) {
    Fail("fork");
  }
  if (child == 0) {
    execvp(command[0], command);
    Fail("exec");
  }
  return child;
}

// The relay until the child ends; its exit status, or kExitFailure.
int Relay(int listener, pid_t child, const std::string& link) {
  Line line;
  for (;;) {  // ends with the child
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      Close(line, link);
      return WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailure;
    }
    // Two directions, each with one buffer: the client's bytes go to the master, the master's
    // (what the port wrote) to the client. A side is read only while its buffer is empty.
    const bool toMasterEmpty = line.toMaster.empty();
    const bool toClientEmpty = line.toClient.empty();
    std::array<pollfd, 3> fds{};
    fds[0] = {line.client < 0 ? listener : -1, POLLIN, 0};
    fds[1] = {line.client,
              static_cast<short>((toMasterEmpty ? POLLIN : 0) | (toClientEmpty ? 0 : POLLOUT)), 0};
    fds[2] = {line.master,
              static_cast<short>((toClientEmpty ? POLLIN : 0) | (toMasterEmpty ? 0 : POLLOUT)), 0};
    if (poll(fds.data(), fds.size(), kPollIntervalMs) < 0 && errno != EINTR) {
      Fail("poll");
    }
    if (fds[0].revents & POLLIN) {
      const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        setsockopt(client, SOL_SOCKET, SO_SNDBUF, &kSocketBufferSize, sizeof kSocketBufferSize);
        if (!Open(line, client, link)) {
          Close(line, link);
        }
      }
      continue;
    }
    if (line.client < 0) {
      continue;
    }
    bool alive = true;
    const short clientEvents = fds[1].revents;
    const short masterEvents = fds[2].revents;
    if (toMasterEmpty && (clientEvents & (POLLIN | POLLHUP | POLLERR))) {
      alive = Take(line.client, line.toMaster);
    }
    if (alive && !toClientEmpty && (clientEvents & (POLLOUT | POLLHUP | POLLERR))) {
      alive = Give(line.client, line.toClient);
    }
    if (alive && toClientEmpty && (masterEvents & POLLIN)) {
      alive = Take(line.master, line.toClient);
    }
    if (alive && !toMasterEmpty && (masterEvents & POLLOUT)) {
      alive = Give(line.master, line.toMaster);
    }
    if (!alive) {
      Close(line, link);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: line-bridge LINK -- COMMAND [ARGS...]\n");
    return kExitFailure;
  }
  signal(SIGPIPE, SIG_IGN);
  const std::string link = argv[1];
  std::uint16_t port = 0;
  const int listener = Listen(port);
  const pid_t child = StartChild(argv + 3, port);
  return Relay(listener, child, link);
}
