#pragma once

#include "machine/Model.h"

namespace sim {

/// Circuitry that can speed the fans. They run high while any such model asks for it.
class FanControl : public Model {
public:
    void Update() override;

private:
    virtual bool AsksForHighSpeed() const = 0;
};

} // namespace sim
