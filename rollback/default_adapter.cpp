// The ready-made network adapter: one IPv4 UDP socket, non-blocking, driven through asio.
// All state is per process and must be used from one thread.
#include <asio.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "rollback/rollnet.h"

namespace {

asio::io_context& IoContext() {
  static asio::io_context context;
  return context;
}

std::unique_ptr<asio::ip::udp::socket> g_socket;
std::vector<RollNetResult*> g_results;
std::vector<char> g_buffer(65536);

void asio_send(RollNetAddress* address, const char* bytes, int length) {
  if (!g_socket || !address || !address->data || length < 0) return;
  std::string text(address->data, address->size);
  size_t colon = text.find(':');
  if (colon == std::string::npos) return;  // "Invalid endpoint string": dropped silently
  std::string port_text = text.substr(colon + 1);
  char* end = nullptr;
  errno = 0;
  unsigned long port = std::strtoul(port_text.c_str(), &end, 10);
  if (port_text.empty() || *end != '\0' || errno == ERANGE || port_text[0] == '-' || port_text[0] == '+') return;
  asio::error_code ec;
  asio::ip::address ip = asio::ip::make_address(text.substr(0, colon), ec);
  if (ec) return;
  asio::ip::udp::endpoint to(ip, static_cast<uint16_t>(port));
  g_socket->send_to(asio::buffer(bytes, static_cast<size_t>(length)), to, 0, ec);
  if (ec) std::fprintf(stderr, "send failed: %s\n", ec.message().c_str());
}

RollNetResult** asio_receive(int* count) {
  g_results.clear();
  while (g_socket && g_socket->is_open()) {
    asio::ip::udp::endpoint from;
    asio::error_code ec;
    size_t n = g_socket->receive_from(asio::buffer(g_buffer), from, 0, ec);
    if (ec == asio::error::connection_reset || ec == asio::error::connection_refused) continue;
    if (ec) break;
    std::string text = from.address().to_string() + ":" + std::to_string(from.port());
    auto* result = static_cast<RollNetResult*>(std::malloc(sizeof(RollNetResult)));
    char* addr = static_cast<char*>(std::malloc(text.size() ? text.size() : 1));
    char* data = static_cast<char*>(std::malloc(n ? n : 1));
    if (!result || !addr || !data) {
      std::free(result);
      std::free(addr);
      std::free(data);
      break;
    }
    std::memcpy(addr, text.data(), text.size());
    std::memcpy(data, g_buffer.data(), n);
    result->addr.data = addr;
    result->addr.size = static_cast<uint32_t>(text.size());
    result->data_len = static_cast<uint32_t>(n);
    result->data = data;
    g_results.push_back(result);
  }
  if (count) *count = static_cast<int>(g_results.size());
  return g_results.data();
}

void asio_free(void* block) { std::free(block); }

RollNetAdapter g_default_sock{asio_send, asio_receive, asio_free};

void CloseSocket() {
  if (!g_socket) return;
  asio::error_code ec;
  g_socket->shutdown(asio::socket_base::shutdown_both, ec);
  g_socket->close(ec);
  if (ec) std::fprintf(stderr, "%s\n", ec.message().c_str());
  g_socket.reset();
}

}  // namespace

extern "C" RollNetAdapter* roll_default_adapter(uint16_t port) {
  CloseSocket();
  try {
    auto socket = std::make_unique<asio::ip::udp::socket>(IoContext());
    socket->open(asio::ip::udp::v4());
    socket->bind(asio::ip::udp::endpoint(asio::ip::address_v4::any(), port));
    socket->non_blocking(true);
    g_socket = std::move(socket);
  } catch (const std::exception&) {
    g_socket.reset();
    return nullptr;
  }
  return &g_default_sock;
}

extern "C" bool roll_default_adapter_destroy(void) {
  if (!g_socket) return false;
  g_socket.reset();
  return true;
}
