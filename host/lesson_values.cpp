/*
 * Moves lesson values between their typed fields, plain doubles and text. A change from outside
 * goes through ChangeValue, which writes the field and notes it for the recorder;
 * ReplayValueChange writes without noting. NoteLessonStarted takes the snapshot that StartValue
 * and ResetValues read, so it has to run after a lesson's init and before outside changes reach
 * that lesson. The --set strings are parsed twice: CheckValueSettings reports what is wrong before
 * the run starts, and NoteLessonStarted later applies them, passing over one that does not parse
 * without a message.
 */
#include "host/lesson_values.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/shared_state.h"
#include "platform/recording/record_replay.h"

namespace host {

using lessons::ValueKind;

namespace {

// The start values of the lesson that started last, by row.
std::string startedLesson;
// Parallel to the lesson's value table: entry i is the start of row i, so the two are matched by
// index and not by name.
std::vector<double> startValues;
// Set once per process, so the --set values reach the first lesson started and are not applied
// again after a switch or a restart.
bool settingsApplied = false;

// Takes an optional sign and decimal digits: "+7" gives 7, while "1.5", "1e3" and a lone "-" are
// refused. The limit of 18 characters keeps the number far inside the range of a double. `out` is
// written only on success.
bool WholeNumber(const std::string& text, double& out) {
    if (text.empty() || text.size() > 18) return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    out = std::strtod(text.c_str(), nullptr);
    return true;
}

// strtod skips leading white space by itself, so the first character is tested beforehand. `out`
// may be overwritten even when the text is refused.
bool RealNumber(const std::string& text, double& out) {
    if (text.empty() || std::strchr(" \t\n", text[0])) return false;
    // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
    // would otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The end pointer must reach the terminator, which refuses "1.5x" and also "abc", where
    // nothing was converted. "inf" and "nan" are valid to strtod and are stopped by the isfinite
    // test; "1e999" is stopped by ERANGE.
    return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

}  // namespace

// Each field type here widens to double without loss (given 32-bit ints), which lets ResetValues
// compare a field with its snapshot by plain inequality.
double ReadValue(const LessonValue& value) {
    const void* at = value.field.Address();
    if (!at) return 0;
    switch (value.field.type) {
        case lessons::ValueField::Type::Float:
            return *static_cast<const float*>(at);
        case lessons::ValueField::Type::Double:
            return *static_cast<const double*>(at);
        case lessons::ValueField::Type::Int:
            return *static_cast<const int*>(at);
        case lessons::ValueField::Type::Unsigned:
            return *static_cast<const unsigned*>(at);
        case lessons::ValueField::Type::Bool:
            return *static_cast<const bool*>(at) ? 1 : 0;
        case lessons::ValueField::Type::Byte:
            return *static_cast<const uint8_t*>(at);
    }
    return 0;
}

void WriteValue(const LessonValue& value, double number) {
    // NaN would pass through the clamp unchanged, and converting it to an integer type is
    // undefined, so non-finite numbers are dropped before anything is stored.
    if (!std::isfinite(number)) return;
    number = std::clamp(number, value.min, value.max);
    // An Integer in 0..5 given 2.5 becomes 3, as std::round takes halves away from zero; given 9
    // it is first held to 5.
    if (value.kind != ValueKind::Number) number = std::round(number);
    void* at = value.field.Address();
    if (!at) return;
    switch (value.field.type) {
        case lessons::ValueField::Type::Float:
            *static_cast<float*>(at) = static_cast<float>(number);
            break;
        case lessons::ValueField::Type::Double:
            *static_cast<double*>(at) = number;
            break;
        case lessons::ValueField::Type::Int:
            *static_cast<int*>(at) = static_cast<int>(number);
            break;
        // Converting a negative double to unsigned is undefined, so a range that reaches below
        // zero is cut at 0 here.
        case lessons::ValueField::Type::Unsigned:
            *static_cast<unsigned*>(at) = static_cast<unsigned>(std::max(0.0, number));
            break;
        case lessons::ValueField::Type::Bool:
            *static_cast<bool*>(at) = number != 0;
            break;
        // A range wider than the byte is cut as well: 300 is stored as 255 and does not wrap to
        // 44.
        case lessons::ValueField::Type::Byte:
            *static_cast<uint8_t*>(at) = static_cast<uint8_t>(std::clamp(number, 0.0, 255.0));
            break;
    }
    // Runs after the store so that the function sees the new value. It also runs when the number
    // is the same as before, but not when the field has no address.
    if (value.apply) value.apply();
}

// No lesson, or a lesson without a table, gives an empty span, so callers can loop or search
// without a test of their own.
std::span<const LessonValue> ValuesOf(const LessonEntry* lesson) {
    if (!lesson || !lesson->values) return {};
    return lesson->values();
}

std::span<const LessonValue> CurrentLessonValues() {
    return ValuesOf(CurrentLesson());
}

// The result points into the table behind the span, not to a copy, and is valid as long as that
// table. With duplicate names the first row wins.
const LessonValue* FindValue(std::span<const LessonValue> values, const std::string& name) {
    for (const LessonValue& value : values)
        if (name == value.name) return &value;
    return nullptr;
}

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Number:
            return "number";
        case ValueKind::Integer:
            return "integer";
        case ValueKind::Flag:
            return "flag";
        case ValueKind::Choice:
            return "choice";
    }
    return "";
}

// "%g" keeps six significant digits, so a float holding 0.1 reads "0.1" although its double form
// has more digits. The text is for display and need not parse back to exactly the same number.
std::string FormatValue(const LessonValue& value, double number) {
    char text[40];
    if (value.kind == ValueKind::Number)
        std::snprintf(text, sizeof text, "%g", number);
    else
        std::snprintf(text, sizeof text, "%.0f", number);
    return text;
}

std::string FormatRange(const LessonValue& value) {
    std::string range = FormatValue(value, value.min) + ".." + FormatValue(value, value.max);
    if (value.kind == ValueKind::Choice && !value.options.empty()) {
        range += ":";
        // The first option follows the colon after a space, the others after a comma and a space.
        for (size_t i = 0; i < value.options.size(); ++i)
            range += std::string(i ? ", " : " ") + value.options[i];
    }
    return range;
}

// Returns a string literal to be placed after the value's name in a message, or nullptr on
// success, so a true result means failure. `out` counts only when nullptr comes back.
const char* ParseValue(const LessonValue& value, const std::string& text, double& out) {
    bool read = false;
    switch (value.kind) {
        case ValueKind::Number:
            read = RealNumber(text, out);
            break;
        case ValueKind::Integer:
            read = WholeNumber(text, out);
            break;
        case ValueKind::Flag:
            // The words are tried after the number and are case-sensitive: "on" is taken, "On" is
            // not.
            read = WholeNumber(text, out);
            if (text == "on" || text == "true") out = 1, read = true;
            if (text == "off" || text == "false") out = 0, read = true;
            break;
        case ValueKind::Choice:
            read = WholeNumber(text, out);
            // Option i stands for min + i, so with a minimum of 1 the second option is 2. Names
            // are compared after the number was read, so an option whose name is made of digits
            // wins over the number those digits spell.
            for (size_t i = 0; i < value.options.size(); ++i)
                if (text == value.options[i]) out = value.min + static_cast<double>(i), read = true;
            break;
    }
    if (!read) {
        switch (value.kind) {
            case ValueKind::Number:
                return "needs a number";
            case ValueKind::Integer:
                return "needs a whole number";
            case ValueKind::Flag:
                return "needs 0 or 1";
            case ValueKind::Choice:
                return "needs one of its options, by number or name";
        }
    }
    // Text outside the range is refused here, where WriteValue would quietly hold it to the
    // nearest bound.
    if (out < value.min || out > value.max) return "is out of range";
    return nullptr;
}

// RunHostProgram calls this before the main loop, so ReadValue gives what the fields hold at
// program start, and 0 for a field without an address.
void ListValues() {
    for (const LessonEntry& row : RegistryRows()) {
        if (row.separateProgram) continue;
        for (const LessonValue& value : ValuesOf(&row))
            std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", row.id, value.name, KindName(value.kind),
                        FormatRange(value).c_str(), FormatValue(value, ReadValue(value)).c_str(),
                        value.meaning);
    }
    std::fflush(stdout);
}

// Stops at the first bad setting and changes no value. It needs currentLessonId to be set already,
// since names are looked up in that lesson's table.
bool CheckValueSettings(const std::vector<std::string>& settings, const char* programName) {
    const LessonEntry* lesson = CurrentLesson();
    for (const std::string& setting : settings) {
        const size_t equals = setting.find('=');
        // Without an equals sign find gives npos and substr takes the whole string as the name.
        // The split is at the first sign: "a=b=c" is name "a" with text "b=c".
        const std::string name = setting.substr(0, equals);
        const std::string text = equals == std::string::npos ? "" : setting.substr(equals + 1);
        const LessonValue* value = FindValue(ValuesOf(lesson), name);
        if (!value) {
            std::fprintf(stderr,
                         "%s: --set %s: lesson %s has no value \"%s\" (--list-values shows them)\n",
                         programName, setting.c_str(), lesson ? lesson->id : "?", name.c_str());
            return false;
        }
        double number = 0;
        if (const char* why = ParseValue(*value, text, number)) {
            std::fprintf(stderr, "%s: --set %s: %s %s (%s)\n", programName, setting.c_str(),
                         name.c_str(), why, FormatRange(*value).c_str());
            return false;
        }
    }
    return true;
}

void NoteLessonStarted(const std::vector<std::string>& settings) {
    std::span<const LessonValue> values = CurrentLessonValues();
    // Starting the same lesson again keeps the earlier snapshot, so changes still in the fields
    // are not taken for start values. Coming back after another lesson takes a new one.
    if (startedLesson != currentLessonId || startValues.size() != values.size()) {
        startedLesson = currentLessonId;
        startValues.clear();
        for (const LessonValue& value : values) startValues.push_back(ReadValue(value));
    }
    // The flag is set even when there are no settings. The snapshot above comes first, so
    // ResetValues also undoes what --set changed.
    if (settingsApplied) return;
    settingsApplied = true;
    for (const std::string& setting : settings) {
        const size_t equals = setting.find('=');
        const LessonValue* value = FindValue(values, setting.substr(0, equals));
        double number = 0;
        // ParseValue returns nullptr on success, hence the negation.
        if (value && equals != std::string::npos &&
            !ParseValue(*value, setting.substr(equals + 1), number))
            ChangeValue(*value, number);
    }
}

double StartValue(size_t index) {
    return index < startValues.size() ? startValues[index] : 0;
}

// The number is noted as given, before the range is applied; a replay passes through WriteValue
// again and is held to the range in the same way.
void ChangeValue(const LessonValue& value, double number) {
    WriteValue(value, number);
    platform::NoteValueChange(value.name, number);
}

// Uses WriteValue and not ChangeValue, so playing a change back does not note it as a new one.
bool ReplayValueChange(const std::string& name, double number) {
    const LessonValue* value = FindValue(CurrentLessonValues(), name);
    if (value) WriteValue(*value, number);
    return value != nullptr;
}

void ResetValues() {
    std::span<const LessonValue> values = CurrentLessonValues();
    // Rows already at their start are skipped, which spares their apply function and adds no entry
    // to a recording. The second bound covers a snapshot shorter than the table.
    for (size_t i = 0; i < values.size() && i < startValues.size(); ++i)
        if (ReadValue(values[i]) != startValues[i]) ChangeValue(values[i], startValues[i]);
}

}  // namespace host
