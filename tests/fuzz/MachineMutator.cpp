// The mutator of the platform-data target, built only with libFuzzer. It changes a machine file as its
// format allows, so that most changes still make a machine: the value of an attribute (numbers into edge
// values, texts into broken numbers or other bytes), an attribute taken from another element, an element
// removed or repeated. For a text that is no XML, it leaves the change to libFuzzer.

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr std::array numbers = {"0",
                                "1",
                                "-1",
                                "2",
                                "7",
                                "8",
                                "127",
                                "128",
                                "255",
                                "256",
                                "-128",
                                "32767",
                                "65535",
                                "65536",
                                "2147483647",
                                "-2147483648",
                                "4294967295",
                                "4294967296",
                                "18446744073709551615",
                                "99999999999999999999"};
constexpr std::array hexNumbers = {"0x0",        "0x1",        "0x7f",        "0x80",
                                   "0xff",       "0x100",      "0xffff",      "0x10000",
                                   "0x7fffffff", "0xffffffff", "0x100000000", "0xffffffffffffffff"};
// These serve as a whole value and as a tail after a number, such as 12 and zz giving 12zz.
// pugixml escapes markup characters when it saves, so a quote or an angle bracket here changes the
// value and not the structure of the file.
constexpr std::array texts = {"",      " ",   "0x",       "-",    "zz", "1e999", "nan", "0x1g",
                              "12abc", "  7", "\xff\xfe", "%s%n", "'",  "\"",    "<",   "&amp;"};

using Random = std::minstd_rand;

template <class List>
const char* Pick(const List& list, Random& random) {
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
}

// Lists the descendants in document order, a parent before its children. The node passed in is
// left out, so Mutate, which passes the root, cannot remove or repeat the root.
void Collect(pugi::xml_node node, std::vector<pugi::xml_node>& elements) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            elements.push_back(child);
            Collect(child, elements);
        }
    }
}

bool LooksHexadecimal(const std::string& value) {
    return value.starts_with("0x") || value.starts_with("0X");
}

bool LooksNumeric(const std::string& value) {
    return !value.empty() && (std::isdigit(static_cast<unsigned char>(value[0])) != 0 || value[0] == '-');
}

std::string MutatedText(std::string value) {
    const std::size_t size = value.size();
    // Gives libFuzzer room to grow the value, even an empty one: 0 bytes get 16 and 10 bytes get
    // 36. The second resize cuts the string to the length that libFuzzer returns.
    value.resize(size * 2 + 16);
    value.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(value.data()), size, value.size()));
    return value;
}

std::string NewValue(const std::string& value, Random& random) {
    // Four equally likely ways. The third needs a number to append to, so a value such as field
    // gets libFuzzer's bytes in half of the cases.
    switch (std::uniform_int_distribution(0, 3)(random)) {
    case 0:
        return LooksHexadecimal(value) ? Pick(hexNumbers, random) : Pick(numbers, random);
    case 1:
        return Pick(texts, random);
    case 2:
        return LooksNumeric(value) ? value + Pick(texts, random) : MutatedText(value);
    default:
        return MutatedText(value);
    }
}

/// One change to the document; false when it found nothing to change.
bool Mutate(pugi::xml_document& document, Random& random) {
    // Gathered afresh in each call, because an earlier change may have removed elements, and a
    // handle to a removed one must not be used.
    std::vector<pugi::xml_node> elements;
    Collect(document.document_element(), elements);
    if (elements.empty()) {
        return false;
    }
    const auto any = [&] {
        return elements[std::uniform_int_distribution<std::size_t>(0, elements.size() - 1)(random)];
    };
    pugi::xml_node element = any();
    const auto attributeCount =
        static_cast<std::size_t>(std::distance(element.attributes_begin(), element.attributes_end()));
    // Needs at least one attribute: with a count of 0 the upper bound would wrap around, so the
    // cases below test the count first.
    const auto anyAttribute = [&] {
        auto attribute = element.attributes_begin();
        std::advance(attribute, std::uniform_int_distribution<std::size_t>(0, attributeCount - 1)(random));
        return *attribute;
    };

    // Cases 0 to 3 have one chance in ten each, and a new value for an attribute has the other
    // six.
    switch (std::uniform_int_distribution(0, 9)(random)) {
    case 0:
        return element.parent().remove_child(element);
    case 1:
        return !element.parent().insert_copy_after(element, element).empty();
    case 2:
        return attributeCount > 0 && element.remove_attribute(anyAttribute());
    case 3: {
        const pugi::xml_node source = any();
        if (source.first_attribute().empty()) {
            return false;
        }
        const pugi::xml_attribute taken = source.first_attribute();
        // An attribute of that name in the element is overwritten, and one is appended only where
        // there is none, so the name does not come to stand twice.
        pugi::xml_attribute target = element.attribute(taken.name());
        if (target.empty()) {
            target = element.append_attribute(taken.name());
        }
        return target.set_value(taken.value());
    }
    default:
        if (attributeCount == 0) {
            return false;
        }
        pugi::xml_attribute attribute = anyAttribute();
        return attribute.set_value(NewValue(attribute.value(), random).c_str());
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    Random random(seed);
    pugi::xml_document document;
    // Comments are kept, which parse_default alone would drop. load_buffer parses a copy, so data
    // still holds the input as it came wherever libFuzzer takes over below.
    if (!document.load_buffer(data, size, pugi::parse_default | pugi::parse_comments)) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    const int changes = std::uniform_int_distribution(1, 3)(random);
    bool changed = false;
    for (int i = 0; i < changes; ++i) {
        // Mutate stands first so that it runs even after an earlier change has succeeded.
        changed = Mutate(document, random) || changed;
    }
    std::ostringstream text;
    // Raw output adds no indentation, and without the second flag pugixml would write an XML
    // declaration of its own. Both keep the text short, which matters against maxSize.
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    const std::string result = text.str();
    // Nothing has been written to data yet, so libFuzzer starts from the unchanged input. Past
    // this check the result is known to fit the buffer.
    if (!changed || result.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::memcpy(data, result.data(), result.size());
    return result.size();
}
