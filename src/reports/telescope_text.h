// Telescope descriptions of observation report headers.
#pragma once

// In place: a whole telescope description such as "0.36-m f/2.2 reflector" (it contains "-m f/",
// in any case) becomes the bare design after the first blank that follows that mark, trimmed of
// blanks. Texts without the mark, without a blank after it, or whose design would be longer than
// 99 characters stay as they are.
void ExtractTelescopeDesign(char* text);
