// Breaks a text into lines of runs (plain text and inline icons) measured with a font:
// at every '\n' and, when wrapping, between words so no line is wider than the limit
// (a single word wider than the limit keeps a line of its own).
#pragma once
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextRun {
  int begin = 0, end = 0;  // bytes of the source text (the tag, for an icon)
  bool icon = false;
  int x = 0;               // pixels from the line's start
  int width = 0;
};

struct TextLine {
  int firstRun = 0, runCount = 0;
  int width = 0;
};

class TextLayout {
 public:
  // An icon is written <sprite=N>; iconWidth 0 drops the tags.
  void Build(std::string_view text, TTF_Font* font, bool wrap, int maxWidth, int iconWidth);
  const std::vector<TextLine>& Lines() const { return lines_; }
  const std::vector<TextRun>& Runs() const { return runs_; }
  int Width() const { return width_; }
  // The run's text, null-terminated for SDL_ttf (valid until the next call).
  const char* RunText(const TextRun& run);

  // Length of the icon tag starting at text[at], or 0.
  static int IconTagLength(std::string_view text, size_t at);

 private:
  int Measure(int begin, int end);
  int TextWidth(int begin, int end);
  void AddLine(int begin, int end);

  std::string_view text_;
  TTF_Font* font_ = nullptr;
  int iconWidth_ = 0;
  int width_ = 0;
  std::string scratch_;
  std::vector<TextLine> lines_;
  std::vector<TextRun> runs_;
};

}  // namespace engine
