/*
 * Builds IPv4 loopback addresses and binds sockets to them.
 */
#include "support/Loopback.h"

#include <arpa/inet.h>
#include <sys/socket.h>

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

std::uint16_t BindToLoopback(int socket) {
    // Port 0 has the kernel pick a free port at bind. getsockname then writes the chosen one into
    // `address`, so it must come second.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}
