#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// One XML element with its attributes, text and children. An element without a tag stands for its
/// children alone, so the empty element and the empty text turn into each other.
class XmlObject {
public:
    XmlObject() = default;

    /// Parses the one root element of `text`; throws std::runtime_error when the text is malformed.
    explicit XmlObject(std::string_view text);

    static XmlObject WithTag(std::string tag);

    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    const std::string& GetContent() const { return content_; }
    void SetContent(std::string content) { content_ = std::move(content); }

    using Attribute = std::pair<std::string, std::string>;
    const std::vector<Attribute>& GetAttributes() const { return attributes_; }
    std::string GetAttributeValue(std::string_view name, std::string_view fallback = {}) const;

    /// Replaces the value in place, or appends the attribute.
    void SetAttribute(std::string_view name, std::string value);
    void SetAttribute(std::string_view name, std::integral auto value) {
        SetAttribute(name, std::to_string(value));
    }

    const std::vector<XmlObject>& GetObjects() const { return children_; }
    std::vector<XmlObject>& GetObjects() { return children_; }
    std::size_t GetNumberOfObjects() const { return children_.size(); }

    /// Appends a child; the children of one without a tag take its place.
    void AddObject(XmlObject child);

    /// Appends `<property name caption value/>`.
    void AddProperty(std::string name, std::string caption, std::string value);

    /// The value of the first child property of that name; empty without one.
    std::string GetProperty(std::string_view name) const;

    // Searches select descendants at any depth, in document order. A path is steps like
    // "tag[@a='v' @b='w']" joined by "/"; `filter` holds more conditions for the last step. The results
    // point into this element. Never paste outside text into a path: see common/Sysconf.h.
    std::vector<const XmlObject*> FindMatchingObjects(std::string_view path,
                                                      std::string_view filter = {}) const&;
    const XmlObject* FindFirstMatch(std::string_view path, std::string_view filter = {}) const&;
    XmlObject* FindFirstMatch(std::string_view path, std::string_view filter = {}) &;
    void FindMatchingObjects(std::string_view, std::string_view = {}) const&& = delete;
    void FindFirstMatch(std::string_view, std::string_view = {}) const&& = delete;

    /// The attribute that a path ending in "/@name" selects.
    std::string GetXpathValue(std::string_view path, std::string_view fallback = {}) const;

    /// Always well-formed UTF-8, whatever bytes the texts hold.
    std::string GetXmlString() const;

    /// False, with this element unchanged, when the file cannot be read; throws when it is malformed.
    bool LoadFromFile(const std::string& fileName);

    /// False, with the old file left whole, when the file cannot be written.
    bool SaveToFile(const std::string& fileName) const;

    bool operator==(const XmlObject&) const = default;

private:
    std::string tag_;
    std::vector<Attribute> attributes_;
    std::string content_;
    std::vector<XmlObject> children_;
};
