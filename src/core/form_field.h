// Fields of a multipart form, the multipart body with one uploaded file that is built from them,
// and the pieces every multipart upload body of the program is assembled from.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr int FORM_FIELD_TEXT = 100;
constexpr int FORM_FIELD_REAL = 101;
constexpr int FORM_FIELD_INT = 102;

// The form-data name of the uploaded file and the name it is sent under.
constexpr const char* kUploadFieldName = "fileToUpload";
constexpr const char* kUploadFileName = "norvex-file.dat";

struct FORM_FIELD {
  char name[256] = {};
  int kind = FORM_FIELD_TEXT;
  std::string text;     // kind FORM_FIELD_TEXT
  double real = 0;      // kind FORM_FIELD_REAL
  int integer = 0;      // kind FORM_FIELD_INT
  std::string part;     // the formatted part, built by FormatFormField
};

// In the order the fields were added, which is their order in the body.
using FormFieldList = std::vector<std::unique_ptr<FORM_FIELD>>;

// Append a field. A name that holds a carriage return or line feed (which would end the part's
// header line) or does not fit the 256-byte name is refused: false, nothing appended.
bool AddFormFieldText(FormFieldList& fields, const char* name, const char* value);
bool AddFormFieldReal(FormFieldList& fields, const char* name, double value);
bool AddFormFieldInt(FormFieldList& fields, const char* name, int value);

// True for a field of a known kind whose name has no line break.
bool IsSendableFormField(const FORM_FIELD& field);
// The field's value as sent: the text unchanged, "%f" or "%i".
std::string FormFieldValueText(const FORM_FIELD& field);
// Builds field.part: "--<boundary>\r\nContent-Disposition: form-data; name=\"<name>\"\r\n\r\n<value>\r\n".
// False for an unknown kind or a name with a line break.
bool FormatFormField(FORM_FIELD& field, const char* boundary);

// Reads the file to upload into `bytes`. False with `error` set to "<who>: Could not open file for
// reading", "<who>: File is empty" or "<who>: File size exceeds limit" (larger than maxSize); who
// names the body builder that reads it.
bool ReadUploadFile(const char* filePath, int maxSize, const char* who, std::string& bytes, std::string& error);

// Pieces of a multipart body, each ending in CR LF. The head of the file part "fileToUpload":
// "--<boundary>\r\nContent-Disposition: form-data; name=\"fileToUpload\"; filename=\"<fileName>\"\r\n
// Content-Type: application/octet-stream\r\n\r\n"; the file's bytes and "\r\n" follow it.
std::string MultipartFileHead(std::string_view boundary, std::string_view fileName);
// A field: "--<boundary>\r\nContent-Disposition: form-data; name=\"<name>\"\r\n", with a content type
// "Content-Type: <contentType>\r\n", then "\r\n<value>\r\n".
std::string MultipartFieldPart(std::string_view boundary, std::string_view name, std::string_view value,
                               std::string_view contentType = {});
// The closing line "--<boundary>--\r\n".
std::string MultipartEndLine(std::string_view boundary);

// The whole multipart body: the file part ("fileToUpload", "norvex-file.dat",
// application/octet-stream), the file's bytes, "\r\n", every field's part in list order, the part
// submit = "Upload File" and the closing boundary line. A new[] buffer the caller frees with
// delete[], its length in *outLen; null with errText (kHttpErrorTextSize bytes) set when the file
// fails.
char* FormatContentFromFile(const char* filePath, int maxSize, FormFieldList& fields, const char* boundary,
                            int* outLen, char* errText);

// Frees every field and empties the list.
void FreeFormFields(FormFieldList& fields);
