// Tagged text: elements made of "<name>", a value and "</name>", one per line in the program's
// text settings files, and the search of a text between two markers in downloaded pages.
// Markers and tag names are found without regard to ASCII case; nothing is escaped.
#pragma once

#include <string>
#include <string_view>

#include "core/message_box.h"

// Where ExtractBetween's error notices go: caption, text and alert style. The program points it at
// MessageBox; until then notices go to the standard error stream.
using TaggedTextNotice = void (*)(const char* caption, const char* text, MessageBoxStyle style);
void SetTaggedTextNotice(TaggedTextNotice notice);

// Copies the text between the next startMarker at *cursor and the following endMarker into out
// (which needs maxLen + 1 bytes) and moves *cursor behind the end marker. maxLen -1 sets no limit
// (out must then hold the rest of the text). False when a marker is missing (the cursor stays
// behind the start marker when only the end marker is missing) or the text is longer than
// maxLen; with showErrors the failure is told through the notice ("Could not locate [%s]", or
// "Could not locate [%s] at expected position (2)" for a text that is too long).
bool ExtractBetween(const char** cursor, const char* startMarker, const char* endMarker, char* out,
                    int maxLen, bool showErrors);
// The same without a length limit, into a string.
bool ExtractBetween(const char** cursor, const char* startMarker, const char* endMarker,
                    std::string* out, bool showErrors);
// The tag name (at most 255 characters; tag needs 256 bytes) and the value (at most maxLen
// characters) of the next element at *cursor; the cursor moves behind its closing tag. False,
// silently, when no complete element follows.
bool ExtractTagValue(const char** cursor, char* tag, char* value, int maxLen);

// When key equals name exactly, set the target from valueText: a bool is true when the integer
// reading is not 0; integers read as optional blanks and sign then digits (0 when none); a char
// buffer of targetSize bytes gets the text, cut to fit. Otherwise nothing happens.
void SetBoolByKey(const char* key, const char* name, const char* valueText, bool* target);
void SetIntByKey(const char* key, const char* name, const char* valueText, int* target);
void SetRealByKey(const char* key, const char* name, const char* valueText, double* target);
void SetTextByKey(const char* key, const char* name, const char* valueText, char* target,
                  int targetSize);
void SetStringByKey(const char* key, const char* name, const char* valueText,
                    std::string* target);

// Append one line "<name>value</name>\r\n": an integer ("%i"), a double with six decimals ("%f")
// or a text as it stands.
void WriteTagInt(std::string& out, const char* name, int value);
void WriteTagDouble(std::string& out, const char* name, double value);
void WriteTagText(std::string& out, const char* name, const char* value);

// A text value in a form that cannot end or open an element: "&", "<" and ">" become "&amp;",
// "&lt;" and "&gt;". UnescapeTagText turns those three back and leaves any other "&" as it is.
std::string EscapeTagText(std::string_view text);
std::string UnescapeTagText(std::string_view text);

// Integer reading of a value text: optional leading white space and sign, then decimal digits up
// to the first other character; 0 when there are none; clamped to the range of int.
int ReadTagInt(const char* text);
