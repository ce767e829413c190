// F8 on the main menu: the screen that makes charts from the charts in memory.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_record.h"
#include "input/main_menu.h"
#include "input/returns_screen.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

// Begins its tests with one natal chart in memory. What a run makes stays in core::record, where
// the checks find it.
class ReturnsScreenTest : public FormsTest {
  protected:
    void SetUp() override {
        // An override replaces the base method, so it has to be called here, and first, so that
        // the chart and the directory are laid over the state it sets up.
        FormsTest::SetUp();
        load_natal_fixture();
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                      VORNEL_SOURCE_DIR);
    }
    // From the kind of chart to the date field, the date typed over it.
    static std::vector<uint16_t> date(const std::string& digits) {
        // Two Downs reach the date, Home goes to its start so that the digits replace it from the
        // left, and two Ups return to the kind. The digits are month, day and year: 04152027 is
        // 04/15/2027.
        return std::vector<uint16_t>{screen::kKeyDown, screen::kKeyDown, screen::kKeyHome} +
               keys_of(digits) + std::vector<uint16_t>{screen::kKeyUp, screen::kKeyUp};
    }
    // A screen still waiting when the keys end throws KeysExhausted. Catching it here leaves
    // screen and record as they stood, whether or not the screen returned by itself.
    static void run_screen(const std::vector<uint16_t>& keys) {
        screen::headless_push_keys(keys);
        try {
            input::returns_screen();
        } catch (const screen::KeysExhausted&) {
        }
    }
};

TEST_F(ReturnsScreenTest, TheMainMenuNamesF8AndOpensTheScreen) {
    EXPECT_FALSE(run_keys({}, [] { input::main_menu(); }));
    EXPECT_EQ(screen::headless_text(22, 18, 16), "<F8> for RETURNS");
    EXPECT_EQ(text_at(10, 18), "1   - Input New Chart");
    EXPECT_FALSE(run_keys({screen::kKeyF8}, [] { input::main_menu(); }));
    EXPECT_EQ(text_at(6, 9), "Make a chart from the charts in memory");
    // The 26 characters end inside the name of the kind, so the rest of the row is left open.
    EXPECT_EQ(text_at(8, 9).substr(0, 26), "Kind of Chart :  SOLAR RET");
}

TEST_F(ReturnsScreenTest, ASolarReturnGoesBesideItsChartAsAComparison) {
    run_screen(date("04152027") + std::vector<uint16_t>{screen::kKeyF8});
    EXPECT_EQ(core::record.chart_type, core::kComparative);
    EXPECT_EQ(core::record.current_slot, 0);
    EXPECT_EQ(core::record.chart_made_by[1], core::kSolarReturn);
    EXPECT_EQ(std::string(core::record.chart_input[1].name), "SR 2027 Maria Delgado");
    // rfind with position 0 looks at the start of the text alone, so this checks a beginning and
    // leaves open what follows the date.
    EXPECT_EQ(text_at(3, 6).rfind("Solar return in chart B: 04/15/2027", 0), 0u) << text_at(3, 6);
    EXPECT_EQ(error_alarms(), 0u);
}

TEST_F(ReturnsScreenTest, BothSlotsInUseAskWhichOneTakesTheChart) {
    load_comparative_fixture();
    // A Davison chart: Right on the kind twice, then F8 and the answer B.
    run_screen({screen::kKeyRight, screen::kKeyRight, screen::kKeyF8, 'x', 'b'});
    EXPECT_EQ(core::record.chart_made_by[1], core::kDavisonChart);
    // Unlike the solar return, the Davison chart is shown by itself: the type is natal and the
    // slot it went into becomes the current one.
    EXPECT_EQ(core::record.chart_type, core::kNatal);
    EXPECT_EQ(core::record.current_slot, 1);
    EXPECT_EQ(error_alarms(), 1u);  // the x
    // Esc at the question makes nothing.
    load_comparative_fixture();
    run_screen(
        {screen::kKeyRight, screen::kKeyRight, screen::kKeyRight, screen::kKeyF8, screen::kKeyEsc});
    // The fixture loaded again above marks both charts as typed, so a chart made in spite of the
    // Esc would show in one of the two slots.
    EXPECT_EQ(core::record.chart_made_by[0], core::kTypedChart);
    EXPECT_EQ(core::record.chart_made_by[1], core::kTypedChart);
}

TEST_F(ReturnsScreenTest, ARelocationNeedsAPlaceFromTheAtlas) {
    // Left from the first kind goes round to the relocated chart, and three Downs lead on to the
    // place.
    const std::vector<uint16_t> relocate = {screen::kKeyLeft, screen::kKeyDown, screen::kKeyDown,
                                            screen::kKeyDown};
    run_screen(relocate + std::vector<uint16_t>{screen::kKeyF8});
    EXPECT_EQ(text_at(3, 6), "A relocated chart needs a place");
    EXPECT_EQ(core::record.slot_empty[1], 1);
    // The whole walk is repeated because the screen opens on the solar return again. F7 then looks
    // the typed place up, Enter takes it, and F8 now finds a place.
    run_screen(relocate + std::vector<uint16_t>{screen::kKeyF7} + keys_of("paris") +
               std::vector<uint16_t>{screen::kKeyEnter, screen::kKeyF8});
    EXPECT_EQ(core::record.chart_made_by[1], core::kRelocatedChart);
    EXPECT_EQ(std::string(core::record.chart_input[1].name).rfind("Maria Delgado in Paris", 0), 0u);
}

}  // namespace
