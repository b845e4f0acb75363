#pragma once

#include "framework/parameters/Parameter.h"
#include "host/Text.h"

/// A whole number between limits, for T = int and T = long. A maximum that is not above the minimum sets
/// no upper limit.
///
/// A value is an expression of decimal and "0x" numbers, the multipliers K, M and G, the words MAX and
/// MIN, + - * / and parentheses. Its arithmetic wraps in the width of T.
template <class T>
class NumericParameter final : public Copyable<NumericParameter<T>, Parameter> {
public:
    static constexpr auto className = "NumericParameter < T >";

    void Set(const std::string& name, const std::string& caption, const std::string& description,
             T defaultValue, T minimum, T maximum);
    void Set(const std::string& name, const std::string& caption, const std::string& description,
             const std::string& defaultValue, const std::string& minimum, const std::string& maximum);
    void MakeDefaultValueString() { defaultText_ = std::to_string(default_); }
    T GetValue() const { return value_; }
    T CalculateFromString(std::string text, int nesting = 0) const;

    void SetValue(const std::string& text) override;
    std::string GetDefaultValue() const override { return defaultText_; }
    std::string GetType() const override;
    XmlObject ToXml() const override;
    void ReadAndWrite(ptstream& stream) override;

private:
    T NextProduct(StringTokenizer& operands, int nesting) const;
    T ReplaceMaxMin(const std::string& operand, StringTokenizer& operands, int nesting) const;

    T value_ = 0;
    T default_ = 0;
    T minimum_ = 0;
    T maximum_ = 0;
    std::string defaultText_ = "0";
};

extern template class NumericParameter<int>;
extern template class NumericParameter<long>;
