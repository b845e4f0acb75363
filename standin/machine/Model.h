#pragma once

#include "machine/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace sim {

class Machine;

/// One chip or service of the simulated server, made from one element of the machine file.
class Model {
public:
    virtual ~Model() = default;

    /// Names the state that the file holds.
    virtual void Describe(Fields& fields) = 0;

    /// Reacts to the rest of the machine. Runs before every hardware access and after every sleep.
    virtual void Update() {}

    /// What an operator sees of it, such as "UID: blinking"; empty for a model without lights.
    virtual std::string Lights() const { return {}; }

    /// Carries out what an operator does, such as {"press", "uid"}; false when that is not for this model.
    virtual bool Operate(const std::vector<std::string>& /*words*/) { return false; }

protected:
    Machine& GetMachine() const { return *machine_; }

private:
    friend class Machine;
    Machine* machine_ = nullptr;
};

/// How a model of one kind is made: new, and as a copy of one in another machine.
struct ModelMaker {
    std::unique_ptr<Model> (*create)();
    std::unique_ptr<Model> (*copy)(const Model& model);
};
void RegisterModel(const std::string& tag, ModelMaker maker);

/// Makes `<tag>` an element of machine files. Each model's source file defines one.
template <class T>
struct ModelKind {
    explicit ModelKind(const char* tag) {
        RegisterModel(tag, {[]() -> std::unique_ptr<Model> { return std::make_unique<T>(); },
                            [](const Model& model) -> std::unique_ptr<Model> {
                                return std::make_unique<T>(static_cast<const T&>(model));
                            }});
    }
};

} // namespace sim
