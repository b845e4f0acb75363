/*
 * Carries a warning or error as caption, message and detail, and renders it as an XML element.
 * Errors reuse the warning's code and differ in the element's tag.
 */
#include "host/Errors.h"

#include "host/XmlNames.h"

QuorWarning::QuorWarning(std::string caption, std::string message, std::string detail)
    : caption_(std::move(caption)), message_(std::move(message)), detail_(std::move(detail)) {}

QuorWarning::~QuorWarning() = default;

QuorWarning& QuorWarning::CrossReference(const std::string& source, const std::string& operation) {
    // A later call replaces the earlier code; source "A" and operation "7" give "A:7".
    errorCode_ = source + ":" + operation;
    return *this;
}

XmlObject QuorWarning::ToXml() const {
    XmlObject element = XmlObject::WithTag("warning");
    element.SetAttribute(xmldef::errorCode, errorCode_);
    element.SetAttribute(xmldef::key, caption_);
    element.SetAttribute(xmldef::techDetail, detail_);
    element.SetContent(message_);
    return element;
}

QuorError& QuorError::CrossReference(const std::string& source, const std::string& operation) {
    QuorWarning::CrossReference(source, operation);
    // Returning the error type lets a chained call keep it instead of narrowing to a warning.
    return *this;
}

XmlObject QuorError::ToXml() const {
    XmlObject element = QuorWarning::ToXml();
    // Only the tag changes; the attributes and content set for the warning stay.
    element.SetTag(xmldef::error);
    return element;
}

FrontendError::FrontendError(std::string title, std::string message)
    : QuorError(std::move(title), std::move(message)) {}
