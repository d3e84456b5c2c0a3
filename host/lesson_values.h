// The current lesson's values as the host walks its table: their start
// values, changes made from outside the lesson (the values panel, --set, a
// replay) and the text forms --list-values and the panel show.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "host/registry.h"
#include "lessons/common/lesson_kit.h"

namespace host {

using lessons::LessonValue;

std::span<const LessonValue> ValuesOf(const LessonEntry* lesson);
std::span<const LessonValue> CurrentLessonValues();
const LessonValue* FindValue(std::span<const LessonValue> values, const std::string& name);

// The field's value now, as a number (0 while the field does not exist).
double ReadValue(const LessonValue& value);
// Stores `number` (held to the range, whole for all but Number) as the
// lesson's own code would, then runs its apply function.
void WriteValue(const LessonValue& value, double number);

const char* KindName(lessons::ValueKind kind);  // "number", "integer", "flag", "choice"
std::string FormatValue(const LessonValue& value, double number);
// "-2..2", with the options of a choice ("0..2: nearest, linear, mipmapped").
std::string FormatRange(const LessonValue& value);
// Text as this value takes it (a choice also by its option's name, a flag
// also as on/off): nullptr when accepted, else why not.
const char* ParseValue(const LessonValue& value, const std::string& text, double& out);

// --list-values: ID, name, kind, range, start value and meaning, a row each.
void ListValues();

// --set NAME=VALUE, checked against the lesson the run starts with: false
// after one line on standard error saying what is wrong.
bool CheckValueSettings(const std::vector<std::string>& settings, const char* programName);

// After a lesson's init: a newly started lesson's values are its start
// values, and the first lesson takes the --set values.
void NoteLessonStarted(const std::vector<std::string>& settings);
double StartValue(size_t index);  // of the current lesson's row `index`
// A change made from outside the lesson, as its own code would make it;
// recorded when the run is recorded.
void ChangeValue(const LessonValue& value, double number);
void ResetValues();  // every value back to its start
// A recorded change played back: false when the lesson has no such value.
bool ReplayValueChange(const std::string& name, double number);

}  // namespace host
