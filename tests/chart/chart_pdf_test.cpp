// vornel-chart pdf and wheel --png, as a shell runs them, measured with
// Poppler's tools: pages, paper, fonts, the text of every page and the
// wheel's pixels.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "chart/report_pdf.h"
#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/plain_wheel_fixture.h"
#include "tests/support/png_pixels.h"
#include "tests/support/scratch_directory.h"
#include "wheel/wheel_svg.h"

namespace {

// A shell command's exit status and standard output.
struct ShellRun {
    // The exit code, or -1 when the command could not be started or did not exit normally.
    int status;
    std::string out;
};

// Standard error is discarded, so the output holds only what the tool prints as its result.
ShellRun shell(const std::string& command) {
    ShellRun run{-1, ""};
    std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Appends by byte count, so zero bytes in a PNG survive. Reading goes on to the end of the
    // output before the pipe is closed; closing sooner could cut off a command that is still
    // writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Ends with a space, so that callers can add the subcommand directly.
std::string chart_program() {
    return std::string("'") + VORNEL_BIN_DIR + "/vornel-chart' ";
}

// Brings the report and the extracted PDF text to the same form, so that they can be compared line
// by line. For example, "\r SUN  \r" becomes " SUN": leading spaces stay, because columns matter.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A carriage return at either end moves the printer's head only.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '\r') line.erase(0, 1);
        // On a line of spaces the search returns npos, and npos + 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// Blank lines at either end of a page say nothing.
std::vector<std::string> trimmed(std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Blank lines between text are kept; only the leading ones are counted here. If every line was
    // blank, the vector is already empty and the count stays 0.
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(first));
    return lines;
}

// The report's pages, split at its form feeds.
std::vector<std::vector<std::string>> report_pages(const std::string& report) {
    std::vector<std::vector<std::string>> pages;
    std::size_t start = 0;
    while (start < report.size()) {
        // Without another form feed, find returns npos and the minimum turns that into the end of
        // the text. For "A\fB\f" the pages are A and B; start then equals the size and the loop
        // stops.
        const std::size_t end = std::min(report.find('\f', start), report.size());
        std::vector<std::string> page = trimmed(lines_of(report.substr(start, end - start)));
        // A page with nothing on it is dropped, so a form feed at the start or two in a row do not
        // add to the page count.
        if (!page.empty()) pages.push_back(page);
        start = end + 1;
    }
    return pages;
}

// Reads the number after "Pages:" in pdfinfo's output; atoi skips the padding in between. Without
// that line the result is -1, which matches no real count.
int page_count(const std::string& pdf) {
    const std::string info = shell("pdfinfo '" + pdf + "'").out;
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The width of one character of the report's face, measured in the PDF:
// the page's widest word over its letters.
double report_pitch(const std::string& pdf, int page) {
    const std::string boxes = shell("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " '" + pdf + "' -")
                                  .out;
    double pitch = 0.0;
    std::size_t longest = 0;
    for (std::size_t at = boxes.find("<word "); at != std::string::npos;
         at = boxes.find("<word ", at + 1)) {
        // The two vertical and horizontal limits come in the tag's order; the starred field is
        // read but not stored, so a full match counts 2.
        double x_min = 0, x_max = 0;
        if (std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\" yMin=\"%*f\" xMax=\"%lf\"", &x_min,
                        &x_max) != 2)
            continue;
        const std::size_t open = boxes.find('>', at) + 1;
        const std::size_t letters = boxes.find("</word>", open) - open;
        // The longest word spreads the rounding of its edges over the most letters. Words with an
        // entity are passed over, since &amp; is five characters in this output but one on the
        // page. A word of ten letters from 50 to 110 gives a pitch of 6.
        if (letters > longest && boxes.find('&', open) > open + letters) {
            longest = letters;
            pitch = (x_max - x_min) / static_cast<double>(letters);
        }
    }
    return pitch;
}

// The text of one page as its characters stand, without the running head
// (the first line) and without the left margin the head starts in.
std::vector<std::string> page_text(const std::string& pdf, int page) {
    // The measured pitch lets pdftotext put each character in its own column, so the spacing of
    // the report's tables can be compared exactly.
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "%.4f", report_pitch(pdf, page));
    const std::vector<std::string> lines =
        lines_of(shell("pdftotext -layout -fixed " + std::string(pitch) + " -f " +
                       std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -")
                     .out);
    if (lines.empty()) return lines;
    // The head's indent is taken as the page's left margin, and that many columns are cut from
    // each line below it.
    const std::size_t margin = lines[0].find_first_not_of(' ');
    std::vector<std::string> text;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // pdftotext ends a page with a form feed, so the line holding it is past the page's text.
        if (line.find('\f') != std::string::npos) break;
        text.push_back(line.size() > margin ? line.substr(margin) : "");
        // Text that starts left of the margin would lose characters in the cut. It is marked
        // instead, so the comparison fails and shows the line. On a blank line the search gives
        // npos, which is never less than the margin.
        if (line.find_first_not_of(' ') < margin) text.back() = "<in the margin> " + line;
    }
    return trimmed(text);
}

struct PdfCase {
    const char* name;
    void (*load)();
    const char* pages;
    const char* paper;  // "" for the default, A4
    // In points, 72 to the inch: A4 is 210 by 297 mm, letter 8.5 by 11 inches.
    double width, height;
};

const PdfCase kPdfCases[] = {
    {"natal, every page", [] { load_natal_fixture(); },
     "natal,classical,astrodynes,aspects,midpoints", "", 595.276, 841.89},
    {"transit on letter", [] { load_transit_fixture(); }, "natal,derived,derived-aspects", "letter",
     612.0, 792.0},
    {"comparison", [] { load_comparative_fixture(); }, "natal,derived,aspects", "a4", 595.276,
     841.89},
};

class ChartPdfTest : public ScratchDirectory {};

// Makes the PDF and the plain report from the same core file and the same page list, then holds
// each page of the PDF to the matching page of the report.
TEST_F(ChartPdfTest, TheSheetThenEveryReportPageWithItsTextAndEmbeddedFonts) {
    for (const PdfCase& c : kPdfCases) {
        SCOPED_TRACE(c.name);
        c.load();
        core::record.years = 1;
        ASSERT_TRUE(write_core_file("CASE.COR", core::kCoreRecordSize, &core::record));
        const std::string paper = *c.paper != 0 ? std::string(" --paper ") + c.paper : "";
        // An ASSERT, because everything below reads case.pdf, and after a failed run the file of
        // the previous case could still be there.
        ASSERT_EQ(
            shell(chart_program() + "pdf CASE.COR -o case.pdf --pages " + c.pages + paper).status,
            0);
        const ShellRun report = shell(chart_program() + "report CASE.COR --pages " + c.pages);
        ASSERT_EQ(report.status, 0);
        const auto pages = report_pages(report.out);
        ASSERT_GE(pages.size(), 2u);
        // The sheet, then the report's pages.
        ASSERT_EQ(page_count("case.pdf"), static_cast<int>(pages.size()) + 1);
        const std::string info = shell("pdfinfo case.pdf").out;
        char size[64];
        // %g drops trailing zeros, as pdfinfo does: 612.0 is printed as 612, and 595.276 stays as
        // it is.
        std::snprintf(size, sizeof size, "Page size:       %g x %g pts", c.width, c.height);
        EXPECT_NE(info.find(size), std::string::npos) << info;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 2));
            // PDF pages count from 1 and the sheet is the first, so report page 0 is PDF page 2.
            EXPECT_EQ(page_text("case.pdf", static_cast<int>(p) + 2), pages[p]);
        }
        // The running head: the client and the page's number.
        const std::string client = wheel::client_names_of_record();
        const std::string head = shell("pdftotext -f 2 -l 2 case.pdf -").out;
        EXPECT_NE(head.find(client), std::string::npos);
        EXPECT_NE(head.find("Page 2 of " + std::to_string(pages.size() + 1)), std::string::npos);
        // Every font is embedded.
        const std::vector<std::string> fonts = lines_of(shell("pdffonts case.pdf").out);
        // pdffonts prints two heading lines before the fonts, so three lines mean at least one
        // font.
        ASSERT_GE(fonts.size(), 3u);
        for (std::size_t f = 2; f < fonts.size(); ++f) {
            std::istringstream fields(fonts[f]);
            std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
            ASSERT_GE(words.size(), 6u) << fonts[f];
            // Counted from the end because a font's type may contain spaces. The last five words
            // are embedded, subset, unicode and the two numbers of the object ID.
            EXPECT_EQ(words[words.size() - 5], "yes") << fonts[f];
        }
        // Every page renders.
        std::filesystem::create_directory("pages");
        // A low resolution is enough here, since only the number of pictures is checked.
        EXPECT_EQ(shell("pdftoppm -r 20 -png case.pdf pages/p").status, 0);
        int rendered = 0;
        for (const auto& entry : std::filesystem::directory_iterator("pages")) {
            (void)entry;
            ++rendered;
        }
        EXPECT_EQ(rendered, static_cast<int>(pages.size()) + 1);
        // Removed so that the next case does not count these pictures as its own.
        std::filesystem::remove_all("pages");
    }
}

// Dark pixels on a short arc across the ray at this angle and radius (in
// the wheel's units), with the wheel drawn at this scale and offset.
int dark_across(const Pixels& pixels, const wheel::WheelLayout& layout, double scale, double left,
                double top, double radius, double angle, int darker_than = 80) {
    // The centre is scaled and then moved by the offset, while the radius is only scaled.
    return dark_on_arc(pixels, left + layout.centre.x * scale, top + layout.centre.y * scale,
                       radius * scale, angle, darker_than);
}

// The plain wheel, its positions kept as they are by vornel-chart.
void load_plain_chart() {
    load_plain_wheel_fixture();
    // With these flags set, the program draws the saved positions and does not calculate new ones,
    // so its wheel agrees with the layout worked out in the test.
    core::record.positions_done[0] = 1;
    core::record.moment_done[0] = 1;
    core::record.analysis_done[0] = 1;
}

// Expects dark lines along the four axis angles at three radii, and nothing dark at three angles
// between them. Both are needed: a blank picture fails the first check and a black one the second.
void expect_wheel_pixels(const Pixels& pixels, const wheel::WheelLayout& layout, double scale,
                         double left, double top) {
    for (double angle : {180.0, 0.0, 90.0, 270.0})
        for (double r : {300.0, 350.0, 420.0})
            EXPECT_GE(dark_across(pixels, layout, scale, left, top, r, angle), 2)
                << angle << " at " << r;
    for (double angle : {135.0, 45.0, 315.0})
        EXPECT_EQ(dark_across(pixels, layout, scale, left, top, 390.0, angle), 0) << angle;
    // The zodiac's outer circle all round (a thin line: grey where it is
    // drawn between pixels).
    for (double angle = 5.0; angle < 360.0; angle += 30.0)
        EXPECT_GE(dark_across(pixels, layout, scale, left, top, layout.zodiac_outer, angle, 200), 3)
            << angle;
}

TEST_F(ChartPdfTest, TheFirstPageAndThePngShowTheWheel) {
    load_plain_chart();
    ASSERT_TRUE(write_core_file("PLAIN.COR", core::kCoreRecordSize, &core::record));
    ASSERT_EQ(shell(chart_program() + "pdf PLAIN.COR -o plain.pdf --pages natal").status, 0);
    const wheel::WheelInput input = wheel::wheel_input_of_record();
    const wheel::WheelLayout layout = wheel::layout_wheel(input);
    // Worked out here from the same record the program reads, this gives the sheet's size, from
    // which the expected places in both pictures follow.
    const wheel::Drawing sheet = wheel::wheel_drawing(input, wheel::wheel_title_of_record());
    // At two pixels a point.
    ASSERT_EQ(shell("pdftoppm -r 144 -png -f 1 -l 1 -singlefile plain.pdf first").status, 0);
    Pixels page;
    std::string reason;
    ASSERT_TRUE(read_png("first.png", page, reason)) << reason;
    const chart::SheetPlace place = chart::sheet_place(sheet, chart::Paper::kA4);
    // The whole sheet on its page.
    EXPECT_LE(place.top + sheet.height * place.scale, 841.89);
    EXPECT_LE(place.left + sheet.width * place.scale, 595.276);
    // Place and scale are in points, so each is doubled to give pixels.
    expect_wheel_pixels(page, layout, 2.0 * place.scale, 2.0 * place.left, 2.0 * place.top);

    ASSERT_EQ(shell(chart_program() + "wheel PLAIN.COR --png --size 780 -o plain.png").status, 0);
    Pixels png;
    ASSERT_TRUE(read_png("plain.png", png, reason)) << reason;
    EXPECT_EQ(png.width, 780);
    // The height follows the sheet's proportions and is rounded up, so the last part of a pixel
    // row is kept. A sheet of 600 by 701 would give 911.3, so 912 rows.
    EXPECT_EQ(png.height, static_cast<int>(std::ceil(sheet.height * 780.0 / sheet.width)));
    // In the PNG the sheet fills the picture, so there is no offset and the scale is the width
    // ratio alone.
    expect_wheel_pixels(png, layout, 780.0 / sheet.width, 0.0, 0.0);
    // To standard output, the same picture.
    const ShellRun out = shell(chart_program() + "wheel PLAIN.COR --png --size 780");
    std::ifstream in("plain.png", std::ios::binary);
    EXPECT_EQ(out.out, std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST_F(ChartPdfTest, NothingIsLeftWhenTheFileCannotBeWritten) {
    load_natal_fixture();
    ASSERT_TRUE(write_core_file("GOOD.COR", core::kCoreRecordSize, &core::record));
    // A folder that already has the target's name cannot be replaced by a file; the second target
    // fails because its parent folders do not exist.
    std::filesystem::create_directory("taken.pdf");
    for (const char* target : {"taken.pdf", "no/such/folder.pdf"}) {
        SCOPED_TRACE(target);
        const ShellRun run = shell(chart_program() + "pdf GOOD.COR -o " + target + " 2>&1");
        EXPECT_EQ(run.status, 1);
        // Counting every entry also catches a temporary file left under some other name.
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            (void)entry;
            ++entries;
        }
        EXPECT_EQ(entries, 2) << "only GOOD.COR and the folder";
    }
    // The count above does not look inside the folder, so this checks that nothing was put there.
    EXPECT_TRUE(std::filesystem::is_empty("taken.pdf"));
    const ShellRun png = shell(chart_program() + "wheel GOOD.COR --png -o taken.pdf");
    EXPECT_EQ(png.status, 1);
}

}  // namespace
