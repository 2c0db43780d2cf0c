/*
 * Pins down the multipart/form-data body byte for byte. The add functions check a name and append
 * an entry to the list, FormatFormField turns one entry into its text, and FormatContentFromFile
 * joins the file, the listed fields and a closing submit part. When the file cannot be used, the
 * result is null and the reason is in the error text.
 */
#include "core/form_field.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/https_transfers.h"
#include "support/test_paths.h"

namespace {

const std::string kB = "---------------------------2613909808392865932447448533";

// The file part, the file's bytes, "\r\n", the field parts, the submit part and the closing line,
// written out from the body's documented layout.
std::string ExpectedBody(const std::string& fileBytes, const std::string& fieldParts) {
  // The file name in the header is fixed and does not follow the name on disk. Delimiter lines add
  // two dashes before the boundary, and the closing one adds two more after it.
  return "--" + kB +
         "\r\nContent-Disposition: form-data; name=\"fileToUpload\"; filename=\"norvex-file.dat\"\r\n"
         "Content-Type: application/octet-stream\r\n\r\n" +
         fileBytes + "\r\n" + fieldParts + "--" + kB +
         "\r\nContent-Disposition: form-data; name=\"submit\"\r\n\r\nUpload File\r\n--" + kB + "--\r\n";
}

std::string Body(const char* path, int maxSize, FormFieldList& fields, char* errText) {
  int len = -1;
  // The caller owns the returned array. Its length comes from len because file bytes may include
  // zeros, where a C string would end.
  std::unique_ptr<char[]> body(FormatContentFromFile(path, maxSize, fields, kB.c_str(), &len, errText));
  return body ? std::string(body.get(), len) : std::string("<null>");
}

}  // namespace

TEST(FormField, PartsOfEachKind) {
  FormFieldList fields;
  // Line breaks are allowed in a value, which follows the header; the name is what gets
  // restricted.
  ASSERT_TRUE(AddFormFieldText(fields, "session", "a b\r\nc"));
  ASSERT_TRUE(AddFormFieldReal(fields, "ra", 123.25));
  ASSERT_TRUE(AddFormFieldReal(fields, "dec", -0.5));
  ASSERT_TRUE(AddFormFieldInt(fields, "scale", -7));
  const char* values[] = {"a b\r\nc", "123.250000", "-0.500000", "-7"};
  const char* names[] = {"session", "ra", "dec", "scale"};
  ASSERT_EQ(fields.size(), 4u);
  for (size_t i = 0; i < fields.size(); ++i) {
    // Formatting stores the text in the entry's part. Reals get six decimals, so 123.25 becomes
    // 123.250000.
    ASSERT_TRUE(FormatFormField(*fields[i], "BND"));
    EXPECT_EQ(fields[i]->part, std::string("--BND\r\nContent-Disposition: form-data; name=\"") + names[i] +
                                   "\"\r\n\r\n" + values[i] + "\r\n");
  }
  // A kind that the formatter does not handle must give false.
  fields[0]->kind = 103;
  EXPECT_FALSE(FormatFormField(*fields[0], "BND"));
  FreeFormFields(fields);
  EXPECT_TRUE(fields.empty());
}

TEST(FormField, NamesThatWouldBreakThePartHeaderAreRefused) {
  FormFieldList fields;
  // The name is written inside a header line, so a line break in it would start a header of its
  // own.
  EXPECT_FALSE(AddFormFieldText(fields, "a\r\nContent-Type: text/html", "x"));
  EXPECT_FALSE(AddFormFieldInt(fields, "a\nb", 1));
  EXPECT_FALSE(AddFormFieldReal(fields, "a\rb", 1));
  // The limit is 255 characters. A longer name is refused, not shortened, and nothing is added to
  // the list.
  EXPECT_FALSE(AddFormFieldText(fields, std::string(256, 'n').c_str(), "x"));
  EXPECT_TRUE(fields.empty());
  EXPECT_TRUE(AddFormFieldText(fields, std::string(255, 'n').c_str(), "x"));
  EXPECT_EQ(std::string(fields[0]->name), std::string(255, 'n'));
}

TEST(FormField, BodyWithAndWithoutFields) {
  testsupport::TempDir dir;
  // The 16 bytes include a zero, a non-ASCII byte and a line break with dashes that resembles a
  // delimiter, so the file has to be copied by length.
  const std::string bytes("SIMPLE  =\0\x01\xfe\r\n--", 16);
  std::ofstream(dir / "img.fits", std::ios::binary) << bytes;
  const std::string path = (dir / "img.fits").string();
  char errText[kHttpErrorTextSize] = "";

  FormFieldList none;
  EXPECT_EQ(Body(path.c_str(), 1000, none, errText), ExpectedBody(bytes, ""));

  FormFieldList fields;
  AddFormFieldText(fields, "apikey", "k1");
  AddFormFieldInt(fields, "downsample", 2);
  EXPECT_EQ(Body(path.c_str(), 1000, fields, errText),
            ExpectedBody(bytes, "--" + kB + "\r\nContent-Disposition: form-data; name=\"apikey\"\r\n\r\nk1\r\n--" + kB +
                                    "\r\nContent-Disposition: form-data; name=\"downsample\"\r\n\r\n2\r\n"));
}

TEST(FormField, FileChecksAndTheSizeLimit) {
  testsupport::TempDir dir;
  std::ofstream(dir / "ten.bin", std::ios::binary) << "0123456789";
  std::ofstream(dir / "empty.bin", std::ios::binary);
  struct Case {
    std::string path;
    int maxSize;
    const char* error;  // null: the body is built
  };
  // The limit is inclusive: ten bytes pass at 10 and fail at 9. A folder gives the same error as a
  // file that cannot be opened.
  const Case cases[] = {
      {(dir / "ten.bin").string(), 10, nullptr},
      {(dir / "ten.bin").string(), 9, "FormatContentFromFile: File size exceeds limit"},
      {(dir / "empty.bin").string(), 10, "FormatContentFromFile: File is empty"},
      {(dir / "missing.bin").string(), 10, "FormatContentFromFile: Could not open file for reading"},
      {dir.str(), 10, "FormatContentFromFile: Could not open file for reading"},
  };
  for (const auto& c : cases) {
    char errText[kHttpErrorTextSize] = "untouched";
    FormFieldList fields;
    const std::string body = Body(c.path.c_str(), c.maxSize, fields, errText);
    if (c.error) {
      EXPECT_EQ(body, "<null>") << c.path << " " << c.maxSize;
      EXPECT_STREQ(errText, c.error);
    } else {
      EXPECT_EQ(body, ExpectedBody("0123456789", ""));
    }
  }
}
