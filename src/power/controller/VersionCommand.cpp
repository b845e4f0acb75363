#include "power/controller/VersionCommand.h"

#include "framework/TestComponent.h"
#include "host/Errors.h"

namespace {

constexpr auto defaultLoginUser = "diags";
constexpr auto defaultLoginPassword = "qwzt5807";

std::string AttributeText(const std::string& text) {
    std::string escaped;
    for (const char character : text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

} // namespace

std::string VersionCommand() {
    const std::string user = AttributeText(ComponentSetting("xmlLoginUser", defaultLoginUser));
    const std::string password = AttributeText(ComponentSetting("xmlLoginPassword", defaultLoginPassword));
    return "<ROZIZIZA VERSION='2.0'><LOGIN USER_LOGIN='" + user + "' PASSWORD='" + password + "'>" +
           "<SERVER_INFO MODE='read'><GET_HOST_PWR_MICRO_VER/></SERVER_INFO></LOGIN></ROZIZIZA>";
}

std::string VersionInReply(const std::string& reply) {
    constexpr auto quotes = "'\"";

    const std::size_t opening = reply.find_first_of(quotes, reply.find("PWR_MICRO VERSION="));
    const std::size_t closing =
        opening == std::string::npos ? opening : reply.find_first_of(quotes, opening + 1);
    if (closing == std::string::npos) {
        throw QuorError("Failed to get Power Supply PIC version from XML command");
    }
    return reply.substr(opening + 1, closing - opening - 1);
}
