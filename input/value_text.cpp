/*
 * Turns stored dates, times, offsets and angles into the bare text of the entry fields and back.
 * The to_text functions show a fixed legal text when the stored value is out of range; the parse
 * functions check first and leave the stored value alone when they refuse. The refusal functions
 * then word the reason from the same limits, so a changed rule must reach both sides. Angles are
 * minutes with south and east negative, and offsets count positive to the west.
 */
#include "input/value_text.h"

#include "core/calendar.h"
#include "core/core_record.h"
#include "core/record_ranges.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace input {

namespace {

// Fills from the right with leading zeros and writes no terminator: 7 in two places gives 07.
// Digits that do not fit are dropped, and a negative value would not come out as digits, so
// callers pass magnitudes or checked values.
void put_digits(char* out, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Non-digits count as 0, as a decimal conversion of the typed text would
// stop there; the masks only ever allow digits in these places.
int read_digits(const char* text, int count) {
    // A blank still holds its place: "1 " reads as 10, not 1.
    int value = 0;
    for (int i = 0; i < count; ++i)
        value =
            value * 10 + (std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0' : 0);
    return value;
}

// Degrees and minutes with the hemisphere letter after them.
void angle_to_text(int value, int limit, int degree_digits, char negative, char positive,
                   char* text) {
    // An angle past its limit shows as zero with the positive letter: latitude 5401 gives 0000N.
    if (std::abs(value) > limit) value = 0;
    int magnitude = std::abs(value);
    put_digits(text, magnitude / 60, degree_digits);
    put_digits(text + degree_digits, magnitude % 60, 2);
    // The letter comes from value, since magnitude has lost the sign: latitude -2010 gives 3330S.
    text[degree_digits + 2] = value < 0 ? negative : positive;
    text[degree_digits + 3] = 0;
}

// The magnitude is judged before it is narrowed to the stored int16, so a
// value too large for it can never wrap round into a valid one.
bool parse_angle(const char* text, int degree_digits, char negative, int limit, int16_t& stored) {
    // Minutes are not limited by themselves: 4075 is 40 * 60 + 75 = 2475, or 41:15. The largest
    // longitude text, 99999, gives 60039; narrowed to int16 first, that would be -5497 and pass
    // the limit.
    int value = read_digits(text, degree_digits) * 60 + read_digits(text + degree_digits, 2);
    if (std::toupper(static_cast<unsigned char>(text[degree_digits + 2])) == negative)
        value = -value;
    if (std::abs(value) > limit) return false;
    stored = static_cast<int16_t>(value);
    return true;
}

bool apply_hemisphere(char letter, char negative, char positive, int16_t& stored) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper != negative && upper != positive) return false;
    // Flips only when sign and letter disagree, so repeating a letter changes nothing. Zero stays
    // zero whatever the letter and shows as N or W.
    if ((upper == positive && stored < 0) || (upper == negative && stored > 0))
        stored = static_cast<int16_t>(-stored);
    return true;
}

constexpr int kLatitudeLimit = 5400;
constexpr int kLongitudeLimit = 10800;

bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

struct RangeRule {
    int offset;  // of the value's digits in the text
    int digits;
    int low;
    int high;
    const char* name;
};

// The first value of the text outside its rule, as "Name must be low to
// high"; nullptr when every value is inside.
const char* first_out_of_range(const char* text, const RangeRule* rules, int count) {
    // One static buffer holds the text, so a result lasts only until the next call that finds a
    // value out of range.
    static char refusal[48];
    for (int i = 0; i < count; ++i) {
        const RangeRule& rule = rules[i];
        const int value = read_digits(text + rule.offset, rule.digits);
        if (in_range(value, rule.low, rule.high)) continue;
        std::snprintf(refusal, sizeof refusal, "%s must be %d to %d", rule.name, rule.low,
                      rule.high);
        return refusal;
    }
    return nullptr;
}

constexpr const char* kNotAccepted = "This value is not accepted";

// Only the whole angle is bounded: minutes past 59 carry into the degrees.
const char* angle_refusal(int limit, const char* name) {
    static char refusal[48];
    std::snprintf(refusal, sizeof refusal, "%s is at most %d:00", name, limit / 60);
    return refusal;
}

// An offset typed without its sign, its first digit over the sign's cell
// ("0530"), is east: the digits stand one cell on, behind a "+".
void with_sign(const char* text, char (&signed_text)[6]) {
    // Reads four characters of an unsigned text and five of a signed one, so the caller's text
    // must be at least that long.
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        signed_text[0] = '+';
        std::memcpy(signed_text + 1, text, 4);
    } else {
        std::memcpy(signed_text, text, 5);
    }
    signed_text[5] = 0;
}

}  // namespace

namespace {

// The calendar a typed date takes until the user chooses: Julian before
// 15 October 1582.
core::Calendar default_calendar(int year, int month, int day) {
    return core::before_gregorian_reform(year, month, day) ? core::kJulian : core::kGregorian;
}

// The years the chosen ephemeris is valid for.
bool year_in_range(int year) {
    const core::FieldBounds years = core::chart_year_bounds(core::record);
    return in_range(year, years.low, years.high);
}

}  // namespace

bool date_is_valid(int year, int month, int day) {
    return chart_date_is_valid(year, month, day, default_calendar(year, month, day));
}

bool chart_date_is_valid(int year, int month, int day, int8_t calendar) {
    // A value other than kJulian is taken as Gregorian.
    const core::Calendar kind = calendar == core::kJulian ? core::kJulian : core::kGregorian;
    // The month test stands before days_in_calendar_month, which therefore never gets a month
    // outside 1 to 12. The gap test is for Gregorian only: the reform skipped days that the Julian
    // calendar has.
    return year_in_range(year) && in_range(month, 1, 12) &&
           in_range(day, 1, core::days_in_calendar_month(kind, year, month)) &&
           !(kind == core::kGregorian && core::in_gregorian_gap(year, month, day));
}

bool time_is_valid(int hour, int minute, int second) {
    return in_range(hour, 0, 23) && in_range(minute, 0, 59) && in_range(second, 0, 59);
}

bool is_24_hour_time(int hour) {
    return hour > 12;
}

bool latitude_is_valid(int latitude) {
    return std::abs(latitude) <= kLatitudeLimit;
}
bool longitude_is_valid(int longitude) {
    return std::abs(longitude) <= kLongitudeLimit;
}

// The text runs month, day, year. 01011980 is what an invalid stored date shows as; it must keep
// eight digits to match the widths 2, 2 and 4.
const DigitText<DateGroup> kDateText = {
    {&DateGroup::month, &DateGroup::day, &DateGroup::year},
    {2, 2, 4},
    "01011980",
    [](const DateGroup& date) { return date_is_valid(date.year, date.month, date.day); },
    date_refusal};
const DigitText<TimeGroup> kTimeText = {
    {&TimeGroup::hour, &TimeGroup::minute, &TimeGroup::second},
    {2, 2, 2},
    "000000",
    [](const TimeGroup& time) { return time_is_valid(time.hour, time.minute, time.second); },
    time_refusal};

template <typename Group>
void digits_to_text(const DigitText<Group>& form, const Group& group, DigitValue& text) {
    // An invalid group is replaced as a whole, not part by part. A valid 4 July 1980 becomes
    // 07041980.
    if (!form.is_valid(group)) {
        std::snprintf(text, sizeof text, "%s", form.out_of_range_text);
        return;
    }
    char* next = text;
    for (int i = 0; i < 3; ++i) {
        put_digits(next, group.*form.fields[i], form.digits[i]);
        next += form.digits[i];
    }
    *next = 0;
}

// At most four digits a group: every value read fits the field.
template <typename Group>
bool parse_digits(const DigitText<Group>& form, const char* text, Group& group) {
    // Works on a copy: members that are not in the text, such as a time group's offset, keep their
    // values, and a refused text changes nothing.
    Group read = group;
    for (int i = 0; i < 3; ++i) {
        read.*form.fields[i] = static_cast<int16_t>(read_digits(text, form.digits[i]));
        text += form.digits[i];
    }
    if (!form.is_valid(read)) return false;
    group = read;
    return true;
}

// The template bodies are in this file, so another group type needs its own pair of lines here to
// link.
template void digits_to_text(const DigitText<DateGroup>&, const DateGroup&, DigitValue&);
template void digits_to_text(const DigitText<TimeGroup>&, const TimeGroup&, DigitValue&);
template bool parse_digits(const DigitText<DateGroup>&, const char*, DateGroup&);
template bool parse_digits(const DigitText<TimeGroup>&, const char*, TimeGroup&);

void offset_to_text(int16_t gmt_offset, char (&text)[4]) {
    if (std::abs(gmt_offset) * 3600 > kOffsetLimitSeconds) {
        std::memcpy(text, "+00", 4);
        return;
    }
    // Stored offsets are positive to the west while the text shows east as plus: 5 gives -05 and
    // -3 gives +03.
    text[0] = gmt_offset <= 0 ? '+' : '-';  // Greenwich itself as +00
    put_digits(text + 1, std::abs(gmt_offset), 2);
    text[3] = 0;
}

void offset_minutes_to_text(int32_t west_seconds, char (&text)[6]) {
    if (std::abs(west_seconds) > kOffsetLimitSeconds) {
        std::memcpy(text, "+0000", 6);
        return;
    }
    // Rounds to the nearest minute: 18029 seconds give 300 minutes, 18030 give 301. An offset that
    // rounds to 0 takes a plus even when it lies a few seconds west.
    const int minutes = (std::abs(west_seconds) + 30) / 60;
    text[0] = west_seconds < 0 || minutes == 0 ? '+' : '-';
    put_digits(text + 1, minutes / 60, 2);
    put_digits(text + 3, minutes % 60, 2);
    text[5] = 0;
}

bool parse_offset(const char* typed, int32_t& west_seconds) {
    char text[6];
    with_sign(typed, text);
    // read_digits would take a blank as 0, so non-digits are refused before it runs.
    for (int i = 1; i <= 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const int minutes = read_digits(text + 3, 2);
    const int32_t seconds = (read_digits(text + 1, 2) * 60 + minutes) * 60;
    // Unlike an angle, an offset with more than 59 minutes is refused instead of carried into the
    // hours.
    if (minutes > 59 || seconds > kOffsetLimitSeconds) return false;
    // The sign turns round on the way in: -0530 stores 19800 and +0530 stores -19800.
    west_seconds = text[0] == '-' ? seconds : -seconds;
    return true;
}

void latitude_to_text(int16_t latitude, AngleText& text) {
    angle_to_text(latitude, kLatitudeLimit, 2, 'S', 'N', text);
}

bool parse_latitude(const char* text, int16_t& latitude) {
    return parse_angle(text, 2, 'S', kLatitudeLimit, latitude);
}

void longitude_to_text(int16_t longitude, AngleText& text) {
    angle_to_text(longitude, kLongitudeLimit, 3, 'E', 'W', text);
}

bool parse_longitude(const char* text, int16_t& longitude) {
    return parse_angle(text, 3, 'E', kLongitudeLimit, longitude);
}

char north_south_letter(int16_t latitude) {
    return latitude < 0 ? 'S' : 'N';
}
char east_west_letter(int16_t longitude) {
    return longitude < 0 ? 'E' : 'W';
}

bool apply_north_south(char letter, int16_t& latitude) {
    return apply_hemisphere(letter, 'S', 'N', latitude);
}

bool apply_east_west(char letter, int16_t& longitude) {
    return apply_hemisphere(letter, 'E', 'W', longitude);
}

// The day is judged against its own month once month and year are known good.
const char* date_refusal(const char* text) {
    const core::FieldBounds years = core::chart_year_bounds(core::record);
    const RangeRule month_and_year[] = {{0, 2, 1, 12, "Month"},
                                        {4, 4, years.low, years.high, "Year"}};
    if (const char* refusal = first_out_of_range(text, month_and_year, 2)) return refusal;
    const int year = read_digits(text + 4, 4);
    const int month = read_digits(text, 2);
    // This rule waits for a good month and year, as its upper bound comes from them: with 1980
    // inside the year bounds, 02301980 gives "Day must be 1 to 29".
    const RangeRule day[] = {
        {2, 2, 1,
         core::days_in_calendar_month(default_calendar(year, month, read_digits(text + 2, 2)),
                                      year, month),
         "Day"}};
    const char* refusal = first_out_of_range(text, day, 1);
    return refusal != nullptr ? refusal : kNotAccepted;
}

const char* time_refusal(const char* text) {
    // The same ranges as in time_is_valid; a change has to be made in both.
    constexpr RangeRule kRules[] = {
        {0, 2, 0, 23, "Hour"}, {2, 2, 0, 59, "Minutes"}, {4, 2, 0, 59, "Seconds"}};
    const char* refusal = first_out_of_range(text, kRules, 3);
    return refusal != nullptr ? refusal : kNotAccepted;
}

const char* offset_refusal(const char* typed) {
    char text[6];
    with_sign(typed, text);
    for (int i = 1; i <= 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return "Type the offset in digits";
    // The minutes start at 3 because with_sign has put a sign in front: +0575 has its 75 there and
    // is refused by this rule.
    constexpr RangeRule kMinutes[] = {{3, 2, 0, 59, "Minutes"}};
    if (const char* refusal = first_out_of_range(text, kMinutes, 1)) return refusal;
    // Reached when digits and minutes are good, so only the size is left. The 14:00 is written out
    // and has to follow kOffsetLimitSeconds.
    return "The offset is at most 14:00 hours";
}

const char* latitude_refusal(const char*) {
    // The text is not looked at: an angle past the limit is the only reason parse_latitude
    // refuses.
    return angle_refusal(kLatitudeLimit, "Latitude");
}

const char* longitude_refusal(const char*) {
    return angle_refusal(kLongitudeLimit, "Longitude");
}

}  // namespace input
