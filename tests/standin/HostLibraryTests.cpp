/*
 * Runs library code on small inputs and compares exact results: XML texts and searches, names with
 * numbers, machine files, files, pipes and copied machines. Each refusal is checked by its wording
 * or its exception type, so a change of message can fail a test here. The reading tests make
 * files, folders and pipes under relative names, then go through a table that pairs each name with
 * the text expected or the reason for none. The last test installs copies of a simulated machine
 * and compares both what is identified and the machine's own text.
 */
#include "host/Text.h"
#include "quorcommon/Files.h"
#include "support/ComponentFixture.h"

#include <regex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Xml, TextsSurviveARoundTripAndAreAlwaysWellFormed) {
    XmlObject element = XmlObject::WithTag("a");
    // By the XML rules a reader turns a raw newline or tab in an attribute into a space, and a raw
    // \r\n in content into \n. The round trip therefore holds only if such characters are written
    // as references.
    element.SetAttribute("v", " <\"&\n\t ");
    element.SetContent("x\r\n y ");
    EXPECT_EQ(XmlObject(element.GetXmlString()), element);

    element = XmlObject::WithTag("a");
    // The bytes 96h and E9h are no valid UTF-8 here and are expected as the Windows-1252
    // characters they stand for. The é that is already UTF-8 stays as it is, and 01h, which XML
    // 1.0 forbids, becomes U+FFFD.
    element.SetContent("\x96\xE9 é\x01");
    EXPECT_EQ(element.GetXmlString(), "<a>–é é\uFFFD</a>");
}

TEST(Xml, MalformedTextIsRefused) {
    std::string deep;
    // These 257 nested elements are well formed, so their depth alone is the reason to refuse
    // them.
    for (int i = 0; i < 257; ++i) {
        deep = "<a>" + deep + "</a>";
    }
    for (const std::string& text : std::vector<std::string>{"text", "<a>", "<a/><b/>", "<a/>x", deep}) {
        EXPECT_THROW(XmlObject{text}, std::runtime_error) << text;
    }
}

TEST(Xml, SearchesLookAtDescendantsAndWholeValues) {
    const XmlObject root("<p a='1'><s t='1'><p a='1' b='x/y' v='hit'/></s><p a='11'/></p>");
    // The root is itself a p but is not counted: the two found are the one inside s and its
    // sibling with a='11'. The condition in the next search must match the whole value, so '11'
    // does not pass for '1' and one is left.
    EXPECT_EQ(root.FindMatchingObjects("p").size(), 2U);
    EXPECT_EQ(root.FindMatchingObjects("p", "@a='1'").size(), 1U);
    EXPECT_EQ(root.GetXpathValue("s[@t='1']/p[@a='1'@b='x/y']/@v"), "hit");
    // No s has t='2', so the second argument comes back in place of a value.
    EXPECT_EQ(root.GetXpathValue("s[@t='2']/p/@v", "none"), "none");
}

TEST(Text, NumbersInNamesCountByValue) {
    // Compared character by character, fan10 would come first, since '1' sorts before '2'.
    EXPECT_LT(strnumcmp("fan2", "fan10"), 0);
    // 02 and 2 have the same value, yet the names must not compare equal, or two different names
    // would count as one.
    EXPECT_NE(strnumcmp("fan02", "fan2"), 0);
    EXPECT_EQ(strnumcmp("fan2", "fan2"), 0);
}

TEST(MachineFile, MistakesAreRefusedWithTheirPlace) {
    for (const char* mistake :
         {"<toaster/>", "<cmos batery='0'/>", "<port address='0x10000'/>", "<cmos bytes='1'/>", "<cmos>",
          "<healthLed driven='green blue'/>", "<displayModule received='05aa 10000'/>",
          "<ipmiSummary><property m='512'/></ipmiSummary>",
          "<ipmiSummary><property rexponent='x'/></ipmiSummary>",
          "<ipmiSummary><property format='signed'/></ipmiSummary>"}) {
        EXPECT_THAT(
            [&] { sim::Machine::FromText("<machine>\n" + std::string(mistake) + "</machine>", "m.xml"); },
            testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("m.xml:2: ")))
            << mistake;
    }
}

using Files = ComponentFixture;

TEST_F(Files, OnlyARegularFileUpToTheLimitIsRead) {
    std::string most(mostFileBytes, '\0');
    for (std::size_t i = 0; i < most.size(); ++i) {
        // The pattern repeats every 23 bytes, which divides no power of two, so a block of such a
        // size that is lost or put elsewhere changes the text.
        most[i] = static_cast<char>('a' + i % 23); // A buffer that grows must keep every byte in its place.
    }
    WriteFile("empty", "");
    WriteFile("most", most);
    WriteFile("more", most + "x");
    std::filesystem::create_directory("folder");
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
    // of giving a refusal.
    ASSERT_EQ(mkfifo("pipe", S_IRUSR | S_IWUSR), 0);
    const std::string irregular = "it is no regular file";
    struct Case {
        std::string file;
        std::optional<std::string> content;
        std::string whyNot = {};
        std::size_t bound = mostFileBytes;
    };
    for (const auto& [file, content, whyNot, bound] : std::vector<Case>{
             {"empty", ""},
             {"most", most},
             {"more", std::nullopt, "it is larger than 4 MiB"},
             {"most", std::nullopt, "it is larger than 1 MiB", std::size_t{1} << 20},
             {"folder", std::nullopt, irregular},
             {"pipe", std::nullopt, irregular},
             {"/dev/zero", std::nullopt, irregular},
             {"none", std::nullopt, "it does not exist"},
             {"empty/none", std::nullopt, "Not a directory"},
             {"/proc/self/mem", std::nullopt, "Input/output error"}, // Nothing is mapped at its start.
             // Files that give more than the size they report, as one that grows while it is read does.
             {"/proc/self/status", std::nullopt, "it is larger than 64 bytes", 64},
             {"/proc/self/smaps", std::nullopt, "it is larger than 8 KiB", 8192}, // past two buffers
         }) {
        const FileContent read = ReadWholeFile(file, bound);
        // Compared as a bool, so that a failure prints the size and not up to 4 MiB of text.
        EXPECT_TRUE(read.text == content)
            << file << ": " << (read.text ? std::to_string(read.text->size()) : "nothing");
        EXPECT_EQ(read.whyNot, whyNot) << file;
    }
    // A file that gives no size is read all the same.
    EXPECT_THAT(ReadWholeFile("/proc/self/status").text, testing::Optional(testing::HasSubstr("Name:")));
}

/// A pipe whose writer has given a text: one that still holds it open, as a program that is not done yet,
/// or one that has ended, as the pipe of `<(printf ...)` is once its program is done.
class Pipe {
public:
    // With ended false the write end stays open, so a reader that has emptied the pipe finds no
    // end of file, only nothing more for now.
    Pipe(const std::string& text, bool ended) {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_NONBLOCK), 0);
        reader_ = ends[0];
        writer_ = ends[1];
        EXPECT_EQ(write(writer_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        if (ended) {
            close(writer_);
            // Marks the write end as closed, so the destructor does not close a number that may by
            // then belong to another descriptor.
            writer_ = -1;
        }
    }
    // The object owns its descriptors, and a copy would close them a second time.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        close(reader_);
        if (writer_ >= 0) {
            close(writer_);
        }
    }

    // The name is good only while this object lives, as it leads to the pipe through the read end
    // held open here.
    std::string Name() const { return "/proc/self/fd/" + std::to_string(reader_); }

private:
    int reader_;
    int writer_;
};

TEST_F(Files, APipeGivesItsFirstLineWithinItsTime) {
    constexpr std::size_t bound = 1024;
    const std::string longLine(bound, 'x');
    const Pipe line("secret\nsecond line", false);
    const Pipe ended("secret", true);
    const Pipe empty("", true);
    const Pipe unended("secr", false);
    // The line is 1024 bytes and its newline makes 1025, one over the bound.
    const Pipe tooLong(longLine + "\n", false);
    // A pipe that no writer has opened yet is expected to run out of time, unlike the empty one
    // above, whose writer has come and gone.
    ASSERT_EQ(mkfifo("unwritten", S_IRUSR | S_IWUSR), 0);
    ASSERT_EQ(mkfifo("fifo", S_IRUSR | S_IWUSR), 0);
    // Opening for both reading and writing succeeds without a reader, where a non-blocking open
    // for writing alone would fail. The descriptor stays open until the cases are done, because a
    // pipe loses its unread bytes once nobody has it open.
    const int fifoWriter = open("fifo", O_RDWR | O_NONBLOCK);
    EXPECT_EQ(write(fifoWriter, "pw\n", 3), 3);
    WriteFile("file", "secret\n");
    WriteFile("larger", longLine + "\n");
    std::filesystem::create_directory("folder");
    struct Case {
        std::string file;
        std::optional<std::string> content;
        std::string whyNot = {};
    };
    // No time is given, so a pipe that is not done at once is one that gave too little in its time.
    for (const auto& [file, content, whyNot] : std::vector<Case>{
             {line.Name(), "secret\n"},
             {ended.Name(), "secret"},
             {"fifo", "pw\n"},
             {empty.Name(), std::nullopt, "it gave nothing"},
             {"unwritten", std::nullopt, "it gave nothing within 0 s"},
             {unended.Name(), std::nullopt, "it gave no line end within 0 s"},
             {tooLong.Name(), std::nullopt, "it is larger than 1 KiB"},
             {"file", "secret\n"},
             {"larger", std::nullopt, "it is larger than 1 KiB"},
             {"folder", std::nullopt, "it is no regular file or pipe"},
             {"/dev/zero", std::nullopt, "it is no regular file or pipe"},
             {"none", std::nullopt, "it does not exist"},
         }) {
        const FileContent read = ReadFileOrPipe(file, bound, std::chrono::seconds(0));
        EXPECT_EQ(read.text, content) << file;
        EXPECT_EQ(read.whyNot, whyNot) << file;
    }
    close(fifoWriter);
}

class MachineCopy : public ComponentFixture {
protected:
    /// The id answer without the numbers of the temperature devices, which count on in each identification.
    static std::string Identification() {
        // The group keeps the words and drops the number: "Temperature Device 12" becomes
        // "Temperature Device".
        static const std::regex numbered("(Temperature Device) [0-9]+");
        return std::regex_replace(Identify().GetXmlString(), numbered, "$1");
    }
};

TEST_F(MachineCopy, ActsAsTheMachineItCopiesAndApartFromIt) {
    for (const std::string file : {"field.xml", "ailing.xml", "ipmi-only.xml"}) {
        UseShippedMachine(file);
        // Taken before the first start, so it holds the machine as it was read, whatever
        // identification changes in the installed one.
        const std::unique_ptr<sim::Machine> read = Machine().Copy();
        const std::string asRead = read->ToText();
        Start();
        const std::string identified = Identification();
        const std::string afterwards = Machine().ToText();

        // A copy of the copy is installed, which leaves the first one out of use for the last
        // comparison.
        sim::Machine::Install(read->Copy());
        EXPECT_TRUE(Machine().Origin().ends_with(file)) << Machine().Origin();
        Start();
        EXPECT_EQ(Identification(), identified) << file;
        EXPECT_EQ(Machine().ToText(), afterwards) << file;

        // The change must show in the installed machine and not in the copy it came from, which
        // proves that the two share no state that this operation touches.
        ASSERT_TRUE(Machine().Operate("unplug 1")) << file;
        EXPECT_NE(Machine().ToText(), afterwards) << file;
        EXPECT_EQ(read->ToText(), asRead) << file;
    }
}

} // namespace
