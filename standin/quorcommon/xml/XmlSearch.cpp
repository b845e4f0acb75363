#include "host/XmlObject.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace {

struct Step {
    std::string_view tag;
    std::vector<XmlObject::Attribute> conditions;

    bool Matches(const XmlObject& element) const {
        const auto& attributes = element.GetAttributes();
        return element.GetTag() == tag && std::ranges::all_of(conditions, [&](const auto& condition) {
                   return std::ranges::find(attributes, condition) != attributes.end();
               });
    }
};

/// Takes the conditions, with their brackets, from the start of the text up to the next step.
void TakeConditions(std::string_view& text, Step& step) {
    while (!text.empty() && text.front() != '/') {
        if (std::string_view("[] ").find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
            continue;
        }
        const auto equals = text.find("='");
        const auto end = equals == std::string_view::npos ? equals : text.find('\'', equals + 2);
        if (text.front() != '@' || end == std::string_view::npos) {
            throw std::invalid_argument("malformed search condition: " + std::string(text));
        }
        step.conditions.emplace_back(text.substr(1, equals - 1), text.substr(equals + 2, end - equals - 2));
        text.remove_prefix(end + 1);
    }
}

std::vector<Step> ParsePath(std::string_view path, std::string_view filter) {
    std::vector<Step> steps;
    do {
        Step& step = steps.emplace_back();
        step.tag = path.substr(0, path.find_first_of("[/"));
        path.remove_prefix(step.tag.size());
        TakeConditions(path, step);
        path.remove_prefix(path.empty() ? 0 : 1);
    } while (!path.empty());
    TakeConditions(filter, steps.back());
    return steps;
}

void Collect(const XmlObject& parent, std::span<const Step> steps, std::vector<const XmlObject*>& found) {
    for (const XmlObject& child : parent.GetObjects()) {
        const bool matches = steps.front().Matches(child);
        if (matches && steps.size() == 1) {
            found.push_back(&child);
        }
        Collect(child, matches && steps.size() > 1 ? steps.subspan(1) : steps, found);
    }
}

} // namespace

std::vector<const XmlObject*> XmlObject::FindMatchingObjects(std::string_view path,
                                                             std::string_view filter) const& {
    std::vector<const XmlObject*> found;
    Collect(*this, ParsePath(path, filter), found);
    return found;
}

const XmlObject* XmlObject::FindFirstMatch(std::string_view path, std::string_view filter) const& {
    const auto found = FindMatchingObjects(path, filter);
    return found.empty() ? nullptr : found.front();
}

XmlObject* XmlObject::FindFirstMatch(std::string_view path, std::string_view filter) & {
    return const_cast<XmlObject*>(std::as_const(*this).FindFirstMatch(path, filter));
}

std::string XmlObject::GetXpathValue(std::string_view path, std::string_view fallback) const {
    const auto split = path.rfind("/@");
    const XmlObject* element =
        split == std::string_view::npos ? nullptr : FindFirstMatch(path.substr(0, split));
    return element != nullptr ? element->GetAttributeValue(path.substr(split + 2), fallback)
                              : std::string(fallback);
}
