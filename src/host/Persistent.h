#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ptstream;

/// An object that can be stored in a persistence stream and created again by its class name. The host
/// library counts them: once the last is gone, the component has ended, and the host library gives back what
/// it held for it, such as a session with the BMC.
class Persistent {
public:
    virtual ~Persistent();

    /// The version of the record; a stream refuses a record of another.
    virtual std::uint32_t Version() const { return 0; }

    /// Passes the stored fields through the stream, whichever its direction. A base's fields come first.
    virtual void ReadAndWrite(ptstream& stream) = 0;

    /// Becomes a copy of `source` when that is of this class; does nothing otherwise.
    virtual void CopyFromPointer(const Persistent* source) = 0;
    virtual std::string GetRealClassName() const = 0;
    virtual std::unique_ptr<Persistent> CreateCopy() const = 0;

protected:
    Persistent();
    Persistent(const Persistent& other);
    Persistent& operator=(const Persistent&) = default;
};

/// The classes that an input stream can create.
namespace PersistentClassRegistry {

using Creator = std::unique_ptr<Persistent> (*)();

void Register(const std::string& className, Creator creator);
void Unregister(const std::string& className);

/// A default-constructed object; null for an unknown name.
std::unique_ptr<Persistent> Create(const std::string& className);
std::vector<std::string> GetClassNames();

} // namespace PersistentClassRegistry

/// Keeps `T::className` registered for as long as the library that holds the registrar is loaded.
template <class T>
class ClassRegistrar {
public:
    ClassRegistrar() {
        PersistentClassRegistry::Register(
            T::className, []() -> std::unique_ptr<Persistent> { return std::make_unique<T>(); });
    }
    ClassRegistrar(const ClassRegistrar&) = delete;
    ClassRegistrar& operator=(const ClassRegistrar&) = delete;
    ~ClassRegistrar() { PersistentClassRegistry::Unregister(T::className); }
};
