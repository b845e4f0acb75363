#include "framework/parameters/ParameterList.h"

#include <algorithm>

bool ParameterList::Contains(const Parameter* parameter) const {
    return std::ranges::find(parameters_, parameter) != parameters_.end();
}

void ParameterList::Parse(const XmlObject& request) {
    for (Parameter* parameter : parameters_) {
        parameter->SetValue(request.GetAttributeValue(parameter->GetName()));
    }
}

XmlObject ParameterList::ToXml() const {
    XmlObject list;
    for (const Parameter* parameter : parameters_) {
        list.AddObject(parameter->ToXml());
    }
    return list;
}

void ParameterList::ReadAndWrite(ptstream& stream) {
    std::vector<std::unique_ptr<Parameter>> stored;
    for (const Parameter* parameter : parameters_) {
        stored.push_back(CopyOf(*parameter));
    }
    stream.Transfer(stored);
    if (stream.IsReading()) {
        *this = {};
        for (auto& parameter : stored) {
            Insert(readBack_.emplace_back(std::move(parameter)).get());
        }
    }
}
