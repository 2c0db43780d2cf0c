/*
 * Collects named form values and assembles them with one uploaded file into a multipart/form-data
 * body. The AddFormField functions append checked fields to a list, and FormatFormField later
 * renders each as a part. FormatContentFromFile reads the file, then joins the file part, the
 * field parts, a fixed "submit" part and the end line into one buffer. The same boundary must run
 * through all the pieces.
 */
#include "core/form_field.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/file_utils.h"
#include "core/https_transfers.h"

namespace {

bool HasLineBreak(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

// A new field of `kind` named `name`, or null when the name is refused.
std::unique_ptr<FORM_FIELD> NewField(const char* name, int kind) {
  // A name that does not fit with its terminator is refused rather than cut, since a shortened
  // name would reach the server as a different field. The line break test keeps the name inside
  // its header line.
  if (!name || HasLineBreak(name) || std::strlen(name) >= sizeof(FORM_FIELD::name)) return nullptr;
  auto field = std::make_unique<FORM_FIELD>();
  CopyTextBounded(field->name, name, sizeof field->name);
  field->kind = kind;
  return field;
}

}  // namespace

bool AddFormFieldText(FormFieldList& fields, const char* name, const char* value) {
  auto field = NewField(name, FORM_FIELD_TEXT);
  if (!field) return false;
  // A null value is sent as an empty text, not refused.
  field->text = value ? value : "";
  fields.push_back(std::move(field));
  return true;
}

bool AddFormFieldReal(FormFieldList& fields, const char* name, double value) {
  auto field = NewField(name, FORM_FIELD_REAL);
  if (!field) return false;
  field->real = value;
  fields.push_back(std::move(field));
  return true;
}

bool AddFormFieldInt(FormFieldList& fields, const char* name, int value) {
  auto field = NewField(name, FORM_FIELD_INT);
  if (!field) return false;
  field->integer = value;
  fields.push_back(std::move(field));
  return true;
}

std::string FormFieldValueText(const FORM_FIELD& field) {
  char buf[400];  // "%f" of the largest double has 316 characters
  switch (field.kind) {
    case FORM_FIELD_TEXT: return field.text;
    // "%f" keeps six decimals: 0.1234567 becomes "0.123457" and 0.0000001 becomes "0.000000".
    case FORM_FIELD_REAL: std::snprintf(buf, sizeof buf, "%f", field.real); return buf;
    case FORM_FIELD_INT: std::snprintf(buf, sizeof buf, "%i", field.integer); return buf;
    default: return {};
  }
}

bool IsSendableFormField(const FORM_FIELD& field) {
  const bool known = field.kind == FORM_FIELD_TEXT || field.kind == FORM_FIELD_REAL || field.kind == FORM_FIELD_INT;
  // The terminator is looked for first, within the array, because HasLineBreak would run past the
  // end of a name without one.
  return known && std::memchr(field.name, '\0', sizeof field.name) != nullptr && !HasLineBreak(field.name);
}

bool FormatFormField(FORM_FIELD& field, const char* boundary) {
  if (!IsSendableFormField(field)) return false;
  // The rendered part is kept in the field and replaced by each call, so another boundary can be
  // used later.
  field.part = MultipartFieldPart(boundary, field.name, FormFieldValueText(field));
  return true;
}

bool ReadUploadFile(const char* filePath, int maxSize, const char* who, std::string& bytes, std::string& error) {
  const std::string prefix = std::string(who ? who : "") + ": ";
  std::error_code ec;
  std::ifstream in;
  // The error_code overload does not throw; a null path, a folder or a missing file leaves the
  // stream closed and ends in the message below.
  if (filePath && std::filesystem::is_regular_file(filePath, ec)) in.open(filePath, std::ios::binary);
  if (!in.is_open()) {
    error = prefix + "Could not open file for reading";
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, so that case is reported as empty too and never reaches the resize.
  if (size <= 0) {
    error = prefix + "File is empty";
    return false;
  }
  // The limit covers the file's bytes alone and a file of exactly maxSize passes; the finished
  // body is somewhat longer.
  if (size > maxSize) {
    error = prefix + "File size exceeds limit";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  // Asks for the full size, so a file that shrank since it was measured fails here.
  if (!in.read(bytes.data(), size)) {
    error = prefix + "Could not open file for reading";
    return false;
  }
  return true;
}

std::string MultipartFileHead(std::string_view boundary, std::string_view fileName) {
  std::string head = "--";
  head.append(boundary).append("\r\nContent-Disposition: form-data; name=\"").append(kUploadFieldName);
  // Ends with the blank line that separates headers from content. The caller appends the bytes and
  // the closing line break itself, unlike with MultipartFieldPart, which returns a complete part.
  head.append("\"; filename=\"").append(fileName).append("\"\r\nContent-Type: application/octet-stream\r\n\r\n");
  return head;
}

std::string MultipartFieldPart(std::string_view boundary, std::string_view name, std::string_view value,
                               std::string_view contentType) {
  std::string part = "--";
  part.append(boundary).append("\r\nContent-Disposition: form-data; name=\"").append(name).append("\"\r\n");
  if (!contentType.empty()) part.append("Content-Type: ").append(contentType).append("\r\n");
  part.append("\r\n").append(value).append("\r\n");
  return part;
}

std::string MultipartEndLine(std::string_view boundary) {
  std::string line = "--";
  // The two trailing hyphens mark the last boundary: for "B" the line is "--B--".
  line.append(boundary).append("--\r\n");
  return line;
}

char* FormatContentFromFile(const char* filePath, int maxSize, FormFieldList& fields, const char* boundary,
                            int* outLen, char* errText) {
  std::string bytes;
  std::string error;
  if (!ReadUploadFile(filePath, maxSize, "FormatContentFromFile", bytes, error)) {
    if (errText) CopyTextBounded(errText, error.c_str(), kHttpErrorTextSize);
    return nullptr;
  }
  const std::string b = boundary ? boundary : "";
  std::string body = MultipartFileHead(b, kUploadFileName);
  body += bytes;
  // This line break belongs to the boundary that follows, not to the file; without it the next
  // boundary would not start a line.
  body += "\r\n";
  for (auto& field : fields) {
    // A field that cannot be sent is left out and the rest of the body is still built.
    if (FormatFormField(*field, b.c_str())) body += field->part;
  }
  body += MultipartFieldPart(b, "submit", "Upload File");
  body += MultipartEndLine(b);
  // The length is handed back as an int, so a larger body would not fit outLen.
  if (body.size() > static_cast<size_t>(INT_MAX)) {
    if (errText) CopyTextBounded(errText, "FormatContentFromFile: File size exceeds limit", kHttpErrorTextSize);
    return nullptr;
  }
  // The caller owns this array and frees it with delete[]. It may hold NUL bytes and has no
  // terminator, so only outLen tells where it ends.
  char* out = new char[body.size()];
  std::memcpy(out, body.data(), body.size());
  if (outLen) *outLen = static_cast<int>(body.size());
  return out;
}

void FreeFormFields(FormFieldList& fields) { fields.clear(); }
