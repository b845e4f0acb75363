#include "quorcommon/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using std::chrono::steady_clock;

/// The first buffer lies past the string's own small buffer, so that moving the content hands the bytes on
/// and leaves no copy of them behind.
constexpr std::size_t firstBuffer = 4096;

/// An open file and what it is, closed on every way out.
class Descriptor {
public:
    explicit Descriptor(const std::string& fileName)
        // Opening without waiting keeps a pipe that nothing writes to from holding the caller.
        : file_(open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)),
          error_(file_ < 0 ? errno : 0) {
        if (file_ >= 0 && fstat(file_, &status_) != 0) {
            error_ = errno;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (file_ >= 0) {
            close(file_);
        }
    }

    int Get() const { return file_; }

    /// Why the file cannot be read at all; empty for one that is open.
    std::string WhyNot() const {
        if (error_ == 0) {
            return {};
        }
        return error_ == ENOENT ? "it does not exist" : std::generic_category().message(error_);
    }

    bool IsRegular() const { return S_ISREG(status_.st_mode); }
    bool IsPipe() const { return S_ISFIFO(status_.st_mode); }
    std::uintmax_t Size() const { return static_cast<std::uintmax_t>(status_.st_size); }

private:
    int file_;
    int error_;
    struct stat status_ {};
};

/// A buffer of `size` bytes that holds the first `length` bytes of `old`, which is cleared.
std::string Moved(std::string& old, std::size_t length, std::size_t size) {
    std::string larger(size, '\0');
    std::copy_n(old.begin(), length, larger.begin());
    WipeText(old);
    return larger;
}

/// The text read from a file so far, which grows up to one byte past the bound. What is not handed on is
/// cleared.
class Reading {
public:
    explicit Reading(std::size_t most) : most_(most), content_(firstBuffer, '\0') {}
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    ~Reading() { WipeText(content_); }

    std::size_t Length() const { return length_; }
    bool TooLong() const { return length_ > most_; }

    /// One read(2) into the room that is left, with its result; errno tells why it failed.
    ssize_t ReadFrom(int file) {
        if (length_ == content_.size()) {
            content_ = Moved(content_, length_, std::min(2 * length_, most_ + 1));
        }
        const ssize_t read = ::read(file, content_.data() + length_, content_.size() - length_);
        length_ += static_cast<std::size_t>(std::max<ssize_t>(read, 0));
        return read;
    }

    /// True where the bytes from `from` on hold a line end: the text then ends after the first of them.
    bool EndAtLine(std::size_t from) {
        const std::size_t end = std::string_view(content_).substr(0, length_).find('\n', from);
        if (end == std::string_view::npos) {
            return false;
        }
        explicit_bzero(content_.data() + end + 1, length_ - end - 1);
        length_ = end + 1;
        return true;
    }

    FileContent Take() {
        content_.resize(length_); // Shrinking keeps the buffer, so it leaves no copy behind.
        return {std::move(content_), {}};
    }

private:
    std::size_t most_;
    std::string content_;
    std::size_t length_ = 0;
};

FileContent Refused(std::string whyNot) {
    return {std::nullopt, std::move(whyNot)};
}

FileContent SystemError(int error) {
    return Refused(std::generic_category().message(error));
}

/// "4 MiB", "1 KiB" or "100 bytes".
std::string ByteCount(std::size_t count) {
    constexpr std::size_t kib = 1024;
    if (count >= kib * kib && count % (kib * kib) == 0) {
        return std::to_string(count / (kib * kib)) + " MiB";
    }
    if (count >= kib && count % kib == 0) {
        return std::to_string(count / kib) + " KiB";
    }
    return std::to_string(count) + " bytes";
}

FileContent TooLarge(std::size_t most) {
    return Refused("it is larger than " + ByteCount(most));
}

FileContent ReadRegularFile(const Descriptor& file, std::size_t most) {
    if (file.Size() > most) {
        return TooLarge(most);
    }
    // The size is only a first guess: a file may grow while it is read, and some report none.
    Reading content(most);
    for (;;) {
        const ssize_t read = content.ReadFrom(file.Get());
        if (read == 0) {
            return content.Take();
        }
        if (read < 0 && errno != EINTR) {
            return SystemError(errno);
        }
        if (content.TooLong()) {
            return TooLarge(most);
        }
    }
}

/// Waits until the pipe has something to give or its writer has gone: poll(2)'s events, 0 once the
/// deadline has passed, or -1 with errno.
int WaitForPipe(int file, steady_clock::time_point deadline) {
    const auto left = std::max(deadline - steady_clock::now(), steady_clock::duration::zero());
    pollfd pipe{.fd = file, .events = POLLIN, .revents = 0};
    const int ready =
        poll(&pipe, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    return ready > 0 ? pipe.revents : ready;
}

/// What a pipe gave before its end; one that gave nothing cannot be read.
FileContent PipeEnded(Reading& content) {
    return content.Length() > 0 ? content.Take() : Refused("it gave nothing");
}

FileContent TimeIsUp(bool gaveSome, std::chrono::seconds patience) {
    return Refused(std::string(gaveSome ? "it gave no line end" : "it gave nothing") + " within " +
                   std::to_string(patience.count()) + " s");
}

/// An empty pipe without a writer reads as ended, also before its first writer has come. So an empty read
/// ends it only after some text, or once poll(2) has seen a writer hang up; else it waits.
FileContent ReadPipeLine(const Descriptor& file, std::size_t most, std::chrono::seconds patience) {
    const auto deadline = steady_clock::now() + patience;
    Reading content(most);
    bool writerGone = false;
    for (;;) {
        const std::size_t before = content.Length();
        const ssize_t read = content.ReadFrom(file.Get());
        if (read < 0 && errno != EAGAIN && errno != EINTR) {
            return SystemError(errno);
        }
        const bool lineEnded = read > 0 && content.EndAtLine(before);
        if (content.TooLong()) {
            return TooLarge(most);
        }
        if (lineEnded) {
            return content.Take();
        }
        if (read > 0) {
            continue;
        }
        if (read == 0 && (content.Length() > 0 || writerGone)) {
            return PipeEnded(content);
        }
        const int events = WaitForPipe(file.Get(), deadline);
        if (events == 0) {
            return TimeIsUp(content.Length() > 0, patience);
        }
        if (events < 0 && errno != EINTR) {
            return SystemError(errno);
        }
        writerGone = events > 0 && (events & POLLHUP) != 0;
    }
}

} // namespace

FileContent ReadWholeFile(const std::string& fileName, std::size_t most) {
    const Descriptor file(fileName);
    if (const std::string whyNot = file.WhyNot(); !whyNot.empty()) {
        return Refused(whyNot);
    }
    if (!file.IsRegular()) {
        return Refused("it is no regular file");
    }
    return ReadRegularFile(file, most);
}

FileContent ReadFileOrPipe(const std::string& fileName, std::size_t most, std::chrono::seconds patience) {
    const Descriptor file(fileName);
    if (const std::string whyNot = file.WhyNot(); !whyNot.empty()) {
        return Refused(whyNot);
    }
    if (file.IsPipe()) {
        return ReadPipeLine(file, most, patience);
    }
    if (!file.IsRegular()) {
        return Refused("it is no regular file or pipe");
    }
    return ReadRegularFile(file, most);
}

void WipeText(std::string& text) {
    explicit_bzero(text.data(), text.size());
}

bool ReplaceFile(const std::string& fileName, std::string_view content) {
    namespace fs = std::filesystem;
    const auto write = [content](const std::string& name) {
        std::ofstream file(name, std::ios::binary);
        file << content;
        file.close();
        return !file.fail();
    };

    std::error_code error;
    if (fs::is_other(fileName, error)) {
        return write(fileName); // A device or a pipe must not be renamed away.
    }
    const std::string draft = fileName + "." + std::to_string(getpid()) + ".tmp";
    if (write(draft) && std::rename(draft.c_str(), fileName.c_str()) == 0) {
        return true;
    }
    fs::remove(draft, error);
    return false;
}
