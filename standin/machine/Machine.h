#pragma once

#include "machine/Model.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace sim {

/// The simulated server: its models, its clock and its faults. docs/machines.md gives the file format.
class Machine {
public:
    // Both throw std::runtime_error, with the place, for what is not a machine file.
    static std::unique_ptr<Machine> FromFile(const std::string& fileName);
    static std::unique_ptr<Machine> FromText(const std::string& text, const std::string& origin);

    /// The machine behind the host library. Unless one is installed, that is the one which QUOR_MACHINE
    /// names, or else the built-in one.
    static Machine& Current();
    static void Install(std::unique_ptr<Machine> machine);

    /// The file that it was read from.
    const std::string& Origin() const { return origin_; }

    /// The present state as a machine file.
    std::string ToText() const;

    /// A machine in the same state, with models of its own; what is done to one does not change the other.
    /// Quicker than reading its file again.
    std::unique_ptr<Machine> Copy() const;

    /// The models that are, or implement, a T, in the order of the file.
    template <class T>
    const std::vector<T*>& All() {
        // Asked for on every hardware access. Each thread keeps the last answer for each type, which holds
        // while the list of models stays as it is: a new machine, or a model added, has a new generation.
        struct Cached {
            std::uint64_t generation = 0;
            const std::vector<T*>* models = nullptr;
        };
        thread_local Cached cached;
        if (cached.generation != generation_) {
            cached = {generation_, &FindAll<T>()};
        }
        return *cached.models;
    }

    /// The first T that `matches`; null without one.
    template <class T>
    T* Find(const auto& matches) {
        for (T* model : All<T>()) {
            if (matches(*model)) {
                return model;
            }
        }
        return nullptr;
    }

    template <class T>
    T* Find() {
        return All<T>().empty() ? nullptr : All<T>().front();
    }

    /// A model that must be there.
    template <class T>
    T& Get(std::size_t index = 0) {
        return *All<T>().at(index);
    }

    /// Counts a hardware access, named like "write port 0x2e". False when it is the one that fails.
    [[nodiscard]] bool TryAccess(std::string_view what) {
        return TryAccess([what] { return std::string(what); });
    }

    /// As TryAccess, with a name that `name()` makes only when it is wanted: for a trace, or for the access
    /// that fails. The accesses that read a chip byte by byte would otherwise each format one.
    template <std::invocable Name>
    [[nodiscard]] bool TryAccess(const Name& name) {
        Update();
        const bool fails = ++accessCount_ == failingAccess_;
        if (trace_ != nullptr || fails) {
            std::string what = name();
            if (fails) {
                failedAccess_ = what;
            }
            if (trace_ != nullptr) {
                trace_->push_back(std::move(what));
            }
        }
        return !fails;
    }

    /// As TryAccess, but the failure is a QuorError.
    void Access(std::string_view what) {
        Access([what] { return std::string(what); });
    }

    template <std::invocable Name>
    void Access(const Name& name) {
        if (!TryAccess(name)) {
            ThrowFailedAccess();
        }
    }

    /// Makes the n-th access from now fail, counting from 1; 0 for none.
    void FailAccess(std::uint64_t n);
    std::uint64_t AccessCount() const { return accessCount_; }

    /// The number of the access that is to fail, counted as AccessCount counts; 0 for none.
    std::uint64_t FailingAccess() const { return failingAccess_; }

    /// The name of the access that was made to fail; empty until one was.
    const std::string& FailedAccess() const { return failedAccess_; }

    /// Appends the name of every access from now on to `names`; null stops it.
    void TraceAccesses(std::vector<std::string>* names) { trace_ = names; }

    std::uint64_t NowMs() const { return nowMs_; }
    void Advance(std::uint64_t milliseconds);

    /// From 0 to `highest`, both included.
    unsigned Draw(unsigned highest);
    void Seed(unsigned seed);
    unsigned SeedValue() const { return seed_; }

    /// Whether the machine file named the seed; without it, every run of the file draws alike.
    bool SeedGiven() const { return seedGiven_; }

    /// What an operator sees, on one line.
    std::string Lights();

    /// Carries out an operator's action such as "unplug 2"; false when no model knows it.
    bool Operate(const std::string& action);

private:
    struct Entry {
        std::string tag;
        std::unique_ptr<Model> model;
    };

    struct ModelsOfType {
        const std::type_info* type;
        std::shared_ptr<const void> models; ///< a std::vector<T*>
    };

    Machine() = default;
    Model* Add(const std::string& tag);

    template <class T>
    const std::vector<T*>& FindAll() {
        // A type is looked up by the address of its type_info. Another library may hold its own copy of that:
        // it is compared by name once, and then known by its address.
        const std::type_info& type = typeid(T);
        for (const ModelsOfType& known : modelsByType_) {
            if (known.type == &type) {
                return *static_cast<const std::vector<T*>*>(known.models.get());
            }
        }
        for (const ModelsOfType& known : modelsByType_) {
            if (*known.type == type) {
                const std::shared_ptr<const void> models = known.models;
                modelsByType_.push_back({&type, models});
                return *static_cast<const std::vector<T*>*>(models.get());
            }
        }
        auto found = std::make_shared<std::vector<T*>>();
        for (const Entry& entry : models_) {
            if (auto* model = dynamic_cast<T*>(entry.model.get())) {
                found->push_back(model);
            }
        }
        modelsByType_.push_back({&type, found});
        return *found;
    }

    /// A number that no other machine, and no other list of this one's models, has had.
    static std::uint64_t NewGeneration();

    [[noreturn]] void ThrowFailedAccess() const;
    void Update();

    std::string origin_;
    std::vector<Entry> models_;
    std::vector<ModelsOfType> modelsByType_;
    std::uint64_t generation_ = NewGeneration();
    std::atomic<std::uint64_t> nowMs_ = 0;
    unsigned seed_ = 1;
    bool seedGiven_ = false;
    std::mt19937 random_;
    std::uint64_t accessCount_ = 0;
    std::uint64_t failingAccess_ = 0;
    std::string failedAccess_;
    std::vector<std::string>* trace_ = nullptr;
};

} // namespace sim
