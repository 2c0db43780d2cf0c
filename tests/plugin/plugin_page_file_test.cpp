// The files a plug-in page may read: those inside its own component folder, whatever the path or
// the symbolic links say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/plugin_page_file.h"
#include "plugin/plugin_test_folders.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(PluginPageFileTest, OnlyFilesInsideTheComponentFolderResolve) {
  testsupport::TempDir root;
  const fs::path plugin = root / "plugin";
  const fs::path view = plugin / "view";
  plugintest::WriteFile(view / "ui" / "index.html", "<p>page</p>");
  plugintest::WriteFile(view / "ui" / "app.js", "1;");
  plugintest::WriteFile(plugin / "view2" / "ui" / "secret.js", "2;");  // a sibling whose name extends ours
  plugintest::WriteFile(plugin / "other" / "ui" / "secret.js", "3;");
  plugintest::WriteFile(root / "outside.js", "4;");
  fs::create_symlink(root / "outside.js", view / "ui" / "out_link.js");
  fs::create_symlink(view / "ui" / "app.js", view / "ui" / "in_link.js");
  fs::create_directory_symlink(plugin / "other", view / "other_dir");

  const struct {
    const char* urlPath;
    const char* file;  // relative to the component folder; null: refused
  } cases[] = {
      {"/ui/index.html", "ui/index.html"},
      {"ui/app.js", "ui/app.js"},
      {"/ui/./app.js", "ui/app.js"},
      {"/ui/../ui/app.js", "ui/app.js"},
      {"/ui/in_link.js", "ui/app.js"},
      {"/ui/missing.js", nullptr},
      {"/ui", nullptr},
      {"/", nullptr},
      {"/../other/ui/secret.js", nullptr},
      {"/../view2/ui/secret.js", nullptr},
      {"/ui/../../../outside.js", nullptr},
      {"/ui/out_link.js", nullptr},
      {"/other_dir/ui/secret.js", nullptr},
  };
  const std::string folder = view.string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.urlPath);
    const auto file = ResolvePluginPageFile(folder, c.urlPath);
    if (c.file == nullptr) {
      EXPECT_FALSE(file.has_value()) << *file;
    } else {
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(*file, fs::canonical(view / c.file).string());
    }
  }
  EXPECT_FALSE(ResolvePluginPageFile(folder, std::string("/ui/app.js\0.png", 15)).has_value());
  EXPECT_FALSE(ResolvePluginPageFile((root / "missing").string(), "/ui/index.html").has_value());
  // The folder given through a link resolves like the folder itself.
  fs::create_directory_symlink(view, root / "view_link");
  EXPECT_EQ(ResolvePluginPageFile((root / "view_link").string(), "/ui/app.js"),
            fs::canonical(view / "ui" / "app.js").string());
}

}  // namespace
