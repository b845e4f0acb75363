#pragma once

#include <cstdint>

#include <netinet/in.h>

/// The loopback address at `port`, in host order.
sockaddr_in Loopback(std::uint16_t port);

/// Binds `socket` to a port of the loopback that nothing uses, and gives the port; 0 where it cannot.
std::uint16_t BindToLoopback(int socket);
