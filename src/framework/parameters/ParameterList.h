#pragma once

#include "framework/parameters/Parameter.h"

#include <memory>
#include <vector>

/// The parameters of one test, in order. It refers to them; the test holds them.
class ParameterList : public Persisted<ParameterList, Persistent> {
public:
    static constexpr auto className = "ParameterList";

    void Insert(Parameter* parameter) { parameters_.push_back(parameter); }
    bool Contains(const Parameter* parameter) const;

    /// Gives every parameter its value from the request, stopping at the first that refuses.
    void Parse(const XmlObject& request);

    /// An element without a tag that holds the parameters' elements.
    XmlObject ToXml() const;

    void ReadAndWrite(ptstream& stream) override;

private:
    std::vector<Parameter*> parameters_;
    std::vector<std::shared_ptr<Parameter>> readBack_; ///< Those that a stream created: no test holds them.
};
