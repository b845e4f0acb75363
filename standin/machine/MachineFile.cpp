// Reads and writes machine files.

#include "machine/Machine.h"
#include "machine/board/Documents.h"
#include "machine/board/Platform.h"
#include "quorcommon/Files.h"
#include "quorcommon/xml/XmlReader.h"

#include <algorithm>
#include <map>
#include <set>

namespace sim {
namespace {

// The map is built on the first call, so models can register during static initialization,
// whatever the order of the source files.
std::map<std::string, ModelMaker>& Makers() {
    static std::map<std::string, ModelMaker> makers;
    return makers;
}

// Holds references, so the text and the origin must outlive it.
struct Source {
    const std::string& text;
    const std::string& origin;

    [[noreturn]] void Refuse(std::ptrdiff_t offset, const std::string& reason) const {
        const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
        throw std::runtime_error(origin + ":" + std::to_string(std::count(text.begin(), end, '\n') + 1) +
                                 ": " + reason);
    }
};

// Collects in known_ the names that a model asks for. The two checks for leftovers therefore have
// to follow Describe; before it, every attribute would count as unknown.
class FieldReader final : public Fields {
public:
    FieldReader(const Source& source, pugi::xml_node element) : source_(source), element_(element) {}

    void Text(const char* name, std::string& value) override {
        known_.insert(name);
        // Tests whether the attribute exists, not whether it has content: name="" replaces the
        // default with an empty text.
        if (const pugi::xml_attribute attribute = element_.attribute(name)) {
            value = attribute.value();
        }
    }

    void Children(XmlObject& document) override {
        takesChildren_ = true;
        XmlObject children = ToXmlObject(element_);
        children.SetTag("");
        document.AddObject(std::move(children));
    }

    [[noreturn]] void Refuse(const std::string& reason) const override {
        source_.Refuse(element_.offset_debug(), "<" + std::string(element_.name()) + ">: " + reason);
    }

    void RefuseOtherAttributes() const {
        for (const pugi::xml_attribute attribute : element_.attributes()) {
            if (!known_.contains(attribute.name())) {
                Refuse("unknown attribute " + std::string(attribute.name()));
            }
        }
    }

    void RefuseOtherChildren() const {
        const auto isElement = [](const pugi::xml_node& child) { return child.type() == pugi::node_element; };
        if (!takesChildren_ && std::ranges::any_of(element_.children(), isElement)) {
            Refuse("it takes no elements");
        }
    }

private:
    const Source& source_;
    pugi::xml_node element_;
    std::set<std::string> known_;
    bool takesChildren_ = false;
};

// Text leaves the value as it is, so describing a model to a writer does not alter the fields it
// names. There is no file to blame here, hence the std::logic_error for a value out of range.
struct FieldWriter final : Fields {
    explicit FieldWriter(const std::string& tag) : element(XmlObject::WithTag(tag)) {}

    void Text(const char* name, std::string& value) override { element.SetAttribute(name, value); }
    void Children(XmlObject& document) override { element.GetObjects() = document.GetObjects(); }
    [[noreturn]] void Refuse(const std::string& reason) const override { throw std::logic_error(reason); }

    XmlObject element;
};

} // namespace

void RegisterModel(const std::string& tag, ModelMaker maker) {
    // emplace does not replace an entry, so the first maker stays registered when the second is
    // rejected.
    if (!Makers().emplace(tag, maker).second) {
        throw std::logic_error("two models are called " + tag);
    }
}

std::unique_ptr<Machine> Machine::FromFile(const std::string& fileName) {
    const FileContent file = ReadWholeFile(fileName);
    if (!file.text) {
        throw std::runtime_error("cannot read the machine file: " + fileName + ": " + file.whyNot);
    }
    return FromText(*file.text, fileName);
}

std::unique_ptr<Machine> Machine::FromText(const std::string& text, const std::string& origin) {
    const Source source{text, origin};
    pugi::xml_document document;
    if (const auto result = ParseDocument(text, document); !result) {
        source.Refuse(result.offset, result.description());
    }
    const pugi::xml_node root = document.document_element();
    // Made before the root's name is checked, because it supplies the place for that refusal.
    FieldReader settings(source, root);
    if (std::string_view(root.name()) != "machine") {
        settings.Refuse("the root element must be <machine>");
    }

    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Machine> machine(new Machine);
    machine->origin_ = origin;
    // empty() is true for a missing attribute, not for one with an empty value.
    machine->seedGiven_ = !root.attribute("seed").empty();
    settings.Number("seed", machine->seed_);
    // Taken as an absolute number. The count of a new machine starts at 0, so failAccess="3" makes
    // its third access fail.
    settings.Number("failAccess", machine->failingAccess_);
    settings.RefuseOtherAttributes();
    // Needed without a seed attribute too: a default-constructed random_ would not match the
    // default seed_ of 1.
    machine->Seed(machine->seed_);

    // Gives every machine a platform, even if the file has no such element; if it has one, Add
    // returns this same model and the element fills it in.
    machine->Add("platform");
    for (const pugi::xml_node element : root) {
        if (element.type() != pugi::node_element) {
            continue;
        }
        FieldReader fields(source, element);
        Model* model = machine->Add(element.name());
        if (model == nullptr) {
            fields.Refuse("unknown element");
        }
        model->Describe(fields);
        fields.RefuseOtherAttributes();
        fields.RefuseOtherChildren();
    }
    // Waits until the list is complete, so that no model is updated while others are still to be
    // added.
    machine->Update();
    return machine;
}

/// Null for an unknown tag. There is one platform and one of each document: a further element adds to it.
Model* Machine::Add(const std::string& tag) {
    // Other tags may repeat, and each such element gets a model of its own.
    if (const auto same = std::ranges::find(models_, tag, &Entry::tag); same != models_.end()) {
        Model* model = same->model.get();
        if (dynamic_cast<Platform*>(model) != nullptr || dynamic_cast<Document*>(model) != nullptr) {
            return model;
        }
    }
    const auto maker = Makers().find(tag);
    if (maker == Makers().end()) {
        return nullptr;
    }
    models_.push_back({tag, maker->second.create()});
    models_.back().model->machine_ = this;
    // Clearing frees the lists that the threads' caches in All() point to, and the new generation
    // makes those caches ask again. The two steps belong together: without the second, a cache
    // would go on using a freed list.
    modelsByType_.clear();
    generation_ = NewGeneration();
    return models_.back().model.get();
}

// Copies state but not the trace, which stays with the original. The lists by type are left out as
// well, since they point to the original's models; the copy builds its own when asked.
std::unique_ptr<Machine> Machine::Copy() const {
    std::unique_ptr<Machine> copy(new Machine);
    copy->origin_ = origin_;
    for (const Entry& entry : models_) {
        // The lookup by at() finds a maker because Add takes in no tag without one.
        copy->models_.push_back({entry.tag, Makers().at(entry.tag).copy(*entry.model)});
        copy->models_.back().model->machine_ = copy.get();
    }
    copy->nowMs_ = nowMs_.load();
    copy->seed_ = seed_;
    copy->seedGiven_ = seedGiven_;
    // Copies the generator in mid-sequence, so both machines draw the same numbers next. Seeding
    // the copy anew would start it from the beginning.
    copy->random_ = random_;
    copy->accessCount_ = accessCount_;
    copy->failingAccess_ = failingAccess_;
    copy->failedAccess_ = failedAccess_;
    return copy;
}

// Writes the seed and the models, but not the clock, the access counts or the position in the
// random sequence. A machine read back from this text draws from the start of its seed.
std::string Machine::ToText() const {
    for (const Entry& entry : models_) {
        entry.model->Update(); // What was written last takes effect, as it would before another access.
    }
    std::string text = "<machine seed=\"" + std::to_string(seed_) + "\">\n";
    for (const Entry& entry : models_) {
        FieldWriter fields(entry.tag);
        entry.model->Describe(fields);
        text += "  " + fields.element.GetXmlString() + "\n";
    }
    return text + "</machine>\n";
}

} // namespace sim
