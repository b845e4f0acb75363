#pragma once

#include "host/XmlObject.h"

#include <cstdio>
#include <string>

namespace runner {

/// Writes `text` and the end of its line to `out`, stdout or stderr, in one call, so that the line goes out
/// whole: the standard streams are unbuffered, and as a run is interrupted its output is silenced between
/// two calls (WriteOut).
void PrintLine(std::FILE* out, const std::string& text);

/// "caption: message", for an error or a warning element.
std::string Reason(const XmlObject& error);

/// Prints an id or catalog answer for a person to read.
void PrintDevices(const XmlObject& answer, bool withParameters);

/// Prints a line for each outcome, and counts them.
class Report {
public:
    enum class Outcome { passed, failed, skipped };

    explicit Report(bool silent) : silent_(silent) {}

    void Add(Outcome outcome, const std::string& device, const std::string& subject,
             const std::string& remark = {});
    void AddDetail(const std::string& text) const;

    /// Prints the totals; true when nothing failed.
    bool Close() const;

private:
    bool silent_;
    int passed_ = 0;
    int failed_ = 0;
    int skipped_ = 0;
};

} // namespace runner
