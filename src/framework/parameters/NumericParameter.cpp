#include "framework/parameters/NumericParameter.h"

#include "framework/ComponentErrors.h"
#include "host/XmlNames.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {

constexpr int maxNesting = 64;

FrontendError ParenthesisError() {
    return ParameterError("Malformed expression, Check your parenthesis.");
}

template <class T>
T Wrapping(T left, auto operation, T right) {
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(operation(static_cast<Unsigned>(left), static_cast<Unsigned>(right)));
}

template <class T>
T Quotient(T dividend, T divisor) {
    if (divisor == 0) {
        throw ParameterError("Please don't divide by zero.");
    }
    // The processor traps on the lowest value divided by -1.
    return divisor == -1 ? Wrapping<T>(0, std::minus(), dividend) : dividend / divisor;
}

/// The number at the start of the text; 0 without one, or when it does not fit.
template <class T>
T LeadingNumber(std::string_view text, int base) {
    T number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number, base);
    return number;
}

template <class T>
T Literal(std::string_view operand) {
    constexpr std::string_view multipliers = "KMG";
    if (const auto power = operand.empty() ? std::string_view::npos : multipliers.find(operand.back());
        power != std::string_view::npos) {
        return Wrapping<T>(LeadingNumber<T>(operand, 10), std::multiplies(), T{1} << (10 * (power + 1)));
    }
    return operand.starts_with("0x") ? LeadingNumber<T>(operand.substr(2), 16)
                                     : LeadingNumber<T>(operand, 10);
}

/// The parentheses that open at the start of an operand, less those that close at its end.
std::ptrdiff_t DepthChange(const std::string& operand) {
    const auto opening = std::find_if(operand.begin(), operand.end(), [](char c) { return c != '('; });
    const auto closing = std::find_if(operand.rbegin(), operand.rend(), [](char c) { return c != ')'; });
    return (opening - operand.begin()) - (closing - operand.rbegin());
}

/// The text between the parenthesis that `first` opens and its partner.
std::string TakeGroup(const std::string& first, StringTokenizer& operands) {
    std::string group = first;
    for (auto depth = DepthChange(first); depth > 0;) {
        if (!operands.HasMoreTokens()) {
            throw ParenthesisError();
        }
        group += operands.GetLastSeparator();
        const std::string next = operands.NextToken();
        group += next;
        depth += DepthChange(next);
    }
    return group.substr(1, group.size() - 2);
}

} // namespace

template <class T>
void NumericParameter<T>::Set(const std::string& name, const std::string& caption,
                              const std::string& description, T defaultValue, T minimum, T maximum) {
    Parameter::Set(name, caption, description);
    default_ = defaultValue;
    MakeDefaultValueString();
    minimum_ = minimum;
    maximum_ = maximum;
}

template <class T>
void NumericParameter<T>::Set(const std::string& name, const std::string& caption,
                              const std::string& description, const std::string& defaultValue,
                              const std::string& minimum, const std::string& maximum) {
    Parameter::Set(name, caption, description);
    default_ = CalculateFromString(defaultValue);
    defaultText_ = defaultValue;
    minimum_ = CalculateFromString(minimum);
    maximum_ = CalculateFromString(maximum);
}

template <class T>
T NumericParameter<T>::CalculateFromString(std::string text, int nesting) const {
    if (nesting > maxNesting) {
        throw ParenthesisError();
    }
    std::erase(text, ' ');
    StringTokenizer operands(std::move(text), "+-*/");
    T sum = 0;
    while (operands.HasMoreTokens()) {
        const bool subtracts = operands.GetLastSeparator() == '-';
        const T term = NextProduct(operands, nesting);
        sum = subtracts ? Wrapping(sum, std::minus(), term) : Wrapping(sum, std::plus(), term);
    }
    return sum;
}

template <class T>
T NumericParameter<T>::NextProduct(StringTokenizer& operands, int nesting) const {
    T product = ReplaceMaxMin(operands.NextToken(), operands, nesting);
    while (operands.GetLastSeparator() == '*' || operands.GetLastSeparator() == '/') {
        const bool divides = operands.GetLastSeparator() == '/';
        const T factor = ReplaceMaxMin(operands.NextToken(), operands, nesting);
        product = divides ? Quotient(product, factor) : Wrapping(product, std::multiplies(), factor);
    }
    return product;
}

template <class T>
T NumericParameter<T>::ReplaceMaxMin(const std::string& operand, StringTokenizer& operands,
                                     int nesting) const {
    if (operand.starts_with('(')) {
        return CalculateFromString(TakeGroup(operand, operands), nesting + 1);
    }
    if (operand == "MAX") {
        return maximum_;
    }
    return operand == "MIN" ? minimum_ : Literal<T>(operand);
}

template <class T>
void NumericParameter<T>::SetValue(const std::string& text) {
    if (text.empty()) {
        value_ = default_;
        return;
    }
    value_ = CalculateFromString(text);

    // What is not a number counts as 0, so 0 is believed only when it is written so.
    const bool doubtfulZero = value_ == 0 && text != "0";
    if (doubtfulZero || value_ < minimum_ || (minimum_ < maximum_ && value_ > maximum_)) {
        throw ParameterError("You entered " + text + ", please enter a value between " +
                             std::to_string(minimum_) + " and " + std::to_string(maximum_));
    }
}

template <class T>
std::string NumericParameter<T>::GetType() const {
    return xmldef::int_x;
}

template <class T>
XmlObject NumericParameter<T>::ToXml() const {
    XmlObject element = Parameter::ToXml();
    element.SetAttribute(xmldef::min, minimum_);
    element.SetAttribute(xmldef::max, maximum_);
    return element;
}

template <class T>
void NumericParameter<T>::ReadAndWrite(ptstream& stream) {
    Parameter::ReadAndWrite(stream);
    stream.Transfer(value_, default_, minimum_, maximum_, defaultText_);
}

template class NumericParameter<int>;
template class NumericParameter<long>;
