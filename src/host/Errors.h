#pragma once

#include "host/XmlObject.h"

#include <string>

/// Something to tell the user. The host's errors are not std::exceptions: catch them by name.
class QuorWarning {
public:
    explicit QuorWarning(std::string caption, std::string message = {}, std::string detail = {});
    QuorWarning(const QuorWarning&) = default;
    QuorWarning& operator=(const QuorWarning&) = default;
    virtual ~QuorWarning();

    const std::string& GetCaption() const { return caption_; }

    /// Says where it arose, as the error code "source:operation".
    QuorWarning& CrossReference(const std::string& source, const std::string& operation);

    /// `<warning errorCode key techDetail>message</warning>`; the key is the caption.
    virtual XmlObject ToXml() const;
    std::string GetXml() const { return ToXml().GetXmlString(); }

private:
    std::string caption_;
    std::string message_;
    std::string detail_;
    std::string errorCode_;
};

/// A failure. It renders like a warning, with the tag "error".
class QuorError : public QuorWarning {
public:
    using QuorWarning::QuorWarning;

    QuorError& CrossReference(const std::string& source, const std::string& operation);
    XmlObject ToXml() const override;
};

/// A failure that lies in the request, not in the hardware.
class FrontendError : public QuorError {
public:
    FrontendError(std::string title, std::string message);
};
