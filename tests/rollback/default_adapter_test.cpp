// The default UDP adapter on loopback, and two processes playing the toy game through it.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "rollback/rollnet.h"
#include "tests/rollback/support/toy_peer.h"

using namespace rolltest;

namespace {

uint16_t FreeUdpPort() {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

RollNetResult** ReceiveWithin(RollNetAdapter* adapter, int* count, int wanted) {
  RollNetResult** results = nullptr;
  for (int i = 0; i < 200; ++i) {
    results = adapter->receive_data(count);
    if (*count >= wanted) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return results;
}

void FreeResults(RollNetAdapter* adapter, RollNetResult** results, int count) {
  for (int i = 0; i < count; ++i) {
    adapter->free_data(results[i]->addr.data);
    adapter->free_data(results[i]->data);
    adapter->free_data(results[i]);
  }
}

TEST(DefaultAdapter, SendsAndReceivesOnLoopback) {
  EXPECT_FALSE(roll_default_adapter_destroy());
  uint16_t port = FreeUdpPort();
  RollNetAdapter* adapter = roll_default_adapter(port);
  ASSERT_NE(adapter, nullptr);
  int count = -1;
  adapter->receive_data(&count);
  EXPECT_EQ(count, 0);

  std::string self = "127.0.0.1:" + std::to_string(port);
  for (std::string bad : std::vector<std::string>{"127.0.0.1", "127.0.0.1:port", "localhost:" + std::to_string(port), ":"}) {
    RollNetAddress to{bad.data(), static_cast<uint32_t>(bad.size())};
    adapter->send_data(&to, "x", 1);
  }
  RollNetAddress to{self.data(), static_cast<uint32_t>(self.size())};
  adapter->send_data(&to, "one", 3);
  adapter->send_data(&to, "second", 6);
  RollNetResult** results = ReceiveWithin(adapter, &count, 2);
  ASSERT_EQ(count, 2);  // the malformed addresses sent nothing
  EXPECT_EQ(std::string(results[0]->data, results[0]->data_len), "one");
  EXPECT_EQ(std::string(results[1]->data, results[1]->data_len), "second");
  EXPECT_EQ(std::string(results[1]->addr.data, results[1]->addr.size), self);
  FreeResults(adapter, results, count);
  EXPECT_TRUE(roll_default_adapter_destroy());
  EXPECT_FALSE(roll_default_adapter_destroy());
}

// One side of a loopback match: plays until frame `target` is confirmed and returns the
// checksum of its state after that frame, or 0 on failure or time-out.
uint32_t PlayLoopbackSide(uint16_t own_port, uint16_t peer_port, int handle, int target) {
  RollNetAdapter* adapter = roll_default_adapter(own_port);
  if (!adapter) return 0;
  ToyPeer peer(RollSessionGame);
  RollConfig config = ToyPeer::Config(8);
  roll_start(peer.session, &config);
  roll_net_adapter_set(peer.session, adapter);
  std::string remote = "127.0.0.1:" + std::to_string(peer_port);
  RollNetAddress address{remote.data(), static_cast<uint32_t>(remote.size())};
  for (int h = 0; h < 2; ++h) roll_add_actor(peer.session, h == handle ? LocalPlayer : RemotePlayer, h == handle ? nullptr : &address);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  int tick = 0;
  while (peer.game.state.frame < target + 30 && std::chrono::steady_clock::now() < deadline) {
    std::vector<uint8_t> in(2);
    ScriptedInput(11, handle, tick++, in.data());
    peer.Step({{handle, in}});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Keep serving the peer a little so it can confirm its frames too.
  auto linger = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  while (std::chrono::steady_clock::now() < linger) {
    roll_network_poll(peer.session);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  roll_default_adapter_destroy();
  if (peer.game.state.frame < target + 30 || peer.errors || peer.CountEvents(DesyncDetected)) return 0;
  return peer.checksums.count(target) ? peer.checksums.at(target) : 0;
}

TEST(DefaultAdapter, TwoProcessesReachTheSameChecksum) {
  roll_default_adapter_destroy();
  uint16_t port_a = FreeUdpPort(), port_b = FreeUdpPort();
  ASSERT_NE(port_a, port_b);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    uint32_t checksum = PlayLoopbackSide(port_b, port_a, 1, 240);
    ssize_t written = write(pipe_fds[1], &checksum, sizeof checksum);
    _exit(written == sizeof checksum ? 0 : 1);
  }
  close(pipe_fds[1]);
  uint32_t mine = PlayLoopbackSide(port_a, port_b, 0, 240);
  uint32_t theirs = 0;
  ssize_t got = read(pipe_fds[0], &theirs, sizeof theirs);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(got, static_cast<ssize_t>(sizeof theirs));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(mine, theirs);
}

}  // namespace
