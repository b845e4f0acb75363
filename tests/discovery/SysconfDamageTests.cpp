#include "machine/board/Documents.h"
#include "support/ComponentFixture.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace {

/// The documents that the host hands over and identification reads.
const std::vector<std::string> documents = {"sysconf", "unprobedDevices", "ipmiSummary", "smbios",
                                            "pciSummary"};

/// What an attribute is made to hold; nothing removes it. The last two are numbers, but too wide for a
/// bit number, or below any count.
const std::vector<std::pair<std::string, std::optional<std::string>>> damages = {
    {"removed", std::nullopt}, {"empty", ""},  {"not a number", "x1"}, {"too large", "99999999999999999999"},
    {"negative", "-1"},        {"wide", "ff"},
};

/// An element of a document in a shipped machine, by the child indices that lead to it.
struct Entry {
    std::string machine;
    std::string document;
    std::vector<std::size_t> path;
    std::string label;
};

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.machine << "/" << entry.document << entry.label;
}

XmlObject* DocumentIn(sim::Machine& machine, const std::string& tag) {
    auto* document =
        machine.Find<sim::Document>([&](const auto& found) { return found.xml.GetTag() == tag; });
    return document != nullptr ? &document->xml : nullptr;
}

XmlObject& ElementOf(const Entry& entry) {
    XmlObject* element = DocumentIn(ComponentFixture::Machine(), entry.document);
    for (const std::size_t index : entry.path) {
        element = &element->GetObjects().at(index);
    }
    return *element;
}

/// Replaces the attribute's value, or removes the attribute, in place.
void Damage(XmlObject& element, const std::string& attribute, const std::optional<std::string>& value) {
    XmlObject damaged = XmlObject::WithTag(element.GetTag());
    for (const auto& [name, text] : element.GetAttributes()) {
        if (name != attribute) {
            damaged.SetAttribute(name, text);
        } else if (value) {
            damaged.SetAttribute(name, *value);
        }
    }
    damaged.SetContent(element.GetContent());
    damaged.GetObjects() = element.GetObjects();
    element = std::move(damaged);
}

/// Every element below `parent` that has attributes, with its place and its name, if it has one.
void CollectEntries(const Entry& parent, const XmlObject& element, std::vector<Entry>& entries) {
    const std::vector<XmlObject>& children = element.GetObjects();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Entry entry = parent;
        entry.path.push_back(i);
        entry.label += "/" + std::to_string(i);
        for (const char* naming : {"name", "key"}) {
            if (const std::string name = children[i].GetAttributeValue(naming); !name.empty()) {
                entry.label += "-" + name;
                std::replace(entry.label.begin(), entry.label.end(), ' ', '_');
                break;
            }
        }
        if (!children[i].GetAttributes().empty()) {
            entries.push_back(entry);
        }
        CollectEntries(entry, children[i], entries);
    }
}

std::vector<Entry> ShippedEntries() {
    std::vector<Entry> entries;
    for (const char* machine : {"field.xml", "factory.xml", "ipmi-only.xml", "ailing.xml"}) {
        const auto loaded = sim::Machine::FromFile(std::filesystem::path(CARDEL_MACHINES) / machine);
        for (const std::string& document : documents) {
            if (const XmlObject* xml = DocumentIn(*loaded, document)) {
                CollectEntries({machine, document, {}, ""}, *xml, entries);
            }
        }
    }
    return entries;
}

/// A device's name less its number: the devices made from one kind of entry.
std::string Family(const std::string& deviceName) {
    return deviceName.substr(0, deviceName.find_last_not_of("0123456789") + 1);
}

class DamagedEntry : public ComponentFixture, public testing::WithParamInterface<Entry> {
protected:
    /// Every command gives its own answer, not an error in its place.
    static XmlObject Answer(const std::string& command) {
        XmlObject answer;
        EXPECT_NO_THROW(answer = Send(command)) << command;
        EXPECT_NE(answer.GetTag(), "error") << command << ": " << answer.GetXmlString();
        return answer;
    }

    static std::set<std::string> DeviceNames(const XmlObject& answer) {
        const std::vector<std::string> names = Names(answer, "device");
        return {names.begin(), names.end()};
    }

    /// The families of the devices of `before` that `after` lacks. The common health LED is made from two
    /// entries, and goes with either.
    static std::set<std::string> LostFamilies(const std::set<std::string>& before,
                                              const std::set<std::string>& after) {
        std::set<std::string> lost;
        for (const std::string& name : before) {
            if (!after.contains(name) && Family(name) != "CommonHealthLED") {
                lost.insert(Family(name));
            }
        }
        return lost;
    }
};

// A damaged entry may keep its own devices out of the answer (and, since a device finds its entry by its
// numbered name, take the last of its family with it), but every other device still answers.
TEST_P(DamagedEntry, LeavesIdAndCatalogAnswering) {
    const Entry& entry = GetParam();
    UseShippedMachine(entry.machine);
    const std::set<std::string> healthy = DeviceNames(Identify());
    const std::set<std::string> kinds = DeviceNames(Catalog());
    const std::vector<XmlObject::Attribute> attributes = ElementOf(entry).GetAttributes();

    for (const auto& [attribute, unused] : attributes) {
        for (const auto& [damage, value] : damages) {
            SCOPED_TRACE(attribute + " " + damage);
            UseShippedMachine(entry.machine);
            Damage(ElementOf(entry), attribute, value);
            Start();

            const std::set<std::string> lost = LostFamilies(healthy, DeviceNames(Answer("<id/>")));
            EXPECT_LE(lost.size(), 1U) << "lost: " << testing::PrintToString(lost);
            EXPECT_EQ(DeviceNames(Answer("<catalog/>")), kinds);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedEntry, testing::ValuesIn(ShippedEntries()));

} // namespace
