#pragma once

#include "host/Persistent.h"

#include <memory>
#include <string>

/// An interface of a persistent object, through which the host can name and copy the whole object.
class PersistentByProxy {
public:
    virtual ~PersistentByProxy() = default;

    virtual void CopyFromProxyPointer(const PersistentByProxy* source) = 0;
    virtual std::unique_ptr<Persistent> CreateProxyCopy() const = 0;
    virtual std::string GetRealProxyClassName() const = 0;

protected:
    PersistentByProxy() = default;
    PersistentByProxy(const PersistentByProxy&) = default;
    PersistentByProxy& operator=(const PersistentByProxy&) = default;
};
