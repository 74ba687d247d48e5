/*
 * Splits a text at newlines, optionally wraps it at spaces, and records the runs of each line with
 * their pixel offsets. Build chooses the byte range of a line, using Measure to test whether
 * another word fits, and AddLine cuts that range into text and icon runs. Both split at the same
 * icon tags, so a tested width agrees with the stored one. Lines refer to runs by index into one
 * shared list.
 */
#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine {

int TextLayout::IconTagLength(std::string_view text, size_t at) {
  constexpr std::string_view open = "<sprite=";
  if (text.compare(at, open.size(), open) != 0) return 0;
  size_t i = at + open.size();
  size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Anything short of a complete tag counts as plain text: "<sprite=12>" gives 11, while
  // "<sprite=>" and "<sprite=12" give 0.
  if (i == digits || i >= text.size() || text[i] != '>') return 0;
  return static_cast<int>(i + 1 - at);
}

int TextLayout::TextWidth(int begin, int end) {
  if (begin >= end) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font_, RunText({begin, end}), &w, &h);
  return w;
}

// Text runs are measured whole, as they are drawn, so kerning inside a run counts.
int TextLayout::Measure(int begin, int end) {
  int width = 0, runStart = begin;
  for (int i = begin; i < end;) {
    int tag = IconTagLength(text_, i);
    if (tag == 0) {
      ++i;
      continue;
    }
    width += TextWidth(runStart, i) + iconWidth_;
    i += tag;
    runStart = i;
  }
  return width + TextWidth(runStart, end);
}

void TextLayout::AddLine(int begin, int end) {
  TextLine line;
  line.firstRun = static_cast<int>(runs_.size());
  int x = 0, runStart = begin;
  auto flushText = [&](int stop) {
    // Nothing is stored between adjacent tags or at the end of a line that closes with one, so
    // empty text runs do not occur.
    if (stop <= runStart) return;
    TextRun run{runStart, stop, false, x, TextWidth(runStart, stop)};
    x += run.width;
    runs_.push_back(run);
  };
  for (int i = begin; i < end;) {
    int tag = IconTagLength(text_, i);
    if (tag == 0) {
      ++i;
      continue;
    }
    flushText(i);
    if (iconWidth_ > 0) {
      runs_.push_back({i, i + tag, true, x, iconWidth_});
      x += iconWidth_;
    }
    i += tag;
    runStart = i;
  }
  flushText(end);
  line.runCount = static_cast<int>(runs_.size()) - line.firstRun;
  line.width = x;
  width_ = std::max(width_, x);
  lines_.push_back(line);
}

void TextLayout::Build(std::string_view text, TTF_Font* font, bool wrap, int maxWidth, int iconWidth) {
  // Only a view is kept, and runs are byte offsets into it, so the source text must outlive later
  // RunText calls.
  text_ = text;
  font_ = font;
  iconWidth_ = iconWidth;
  width_ = 0;
  lines_.clear();
  runs_.clear();
  const int n = static_cast<int>(text.size());
  int lineStart = 0;
  // The test is <= so that an empty text gives one empty line and "a\n" gives two, the last one
  // empty.
  while (lineStart <= n) {
    int hardEnd = lineStart;
    while (hardEnd < n && text[hardEnd] != '\n') ++hardEnd;
    if (!wrap || maxWidth <= 0) {
      AddLine(lineStart, hardEnd);
    } else {
      // Greedy: take words while the line still fits.
      int start = lineStart, lastFit = -1, i = lineStart;
      while (i < hardEnd) {
        while (i < hardEnd && text[i] == ' ') ++i;
        int wordEnd = i;
        while (wordEnd < hardEnd && text[wordEnd] != ' ') ++wordEnd;
        if (wordEnd == i) break;
        // A negative lastFit means the line has no word yet, so a word wider than maxWidth is
        // accepted rather than leaving an empty line before it.
        if (lastFit >= 0 && Measure(start, wordEnd) > maxWidth) {
          AddLine(start, lastFit);
          // The new line starts at the word itself, so the spaces at the break belong to neither
          // line.
          start = i;
        }
        lastFit = wordEnd;
        i = wordEnd;
      }
      // A line that is empty or only spaces never sets lastFit and is kept whole.
      AddLine(start, lastFit >= 0 ? lastFit : hardEnd);
    }
    lineStart = hardEnd + 1;
  }
}

const char* TextLayout::RunText(const TextRun& run) {
  scratch_.assign(text_.substr(run.begin, run.end - run.begin));
  return scratch_.c_str();
}

}  // namespace engine
