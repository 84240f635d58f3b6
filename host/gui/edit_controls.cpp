// edit_controls.cpp: Edit, SingleLineEdit, MultiLineEdit and RichEdit, and their classes.
#include "host/gui/edit_controls.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/picture.h"
#include "host/rt/settings.h"
#include "host/rt/strings.h"
#include "host/rt/transform.h"

namespace tabrix {
namespace {

// Blanks around the word and its case do not matter: " yes " becomes "YES" and gives true. An
// empty text, like any word not listed, gives false.
bool LogicWord(const std::string& text) {
  const std::string word = Upper(AllTrim(Usual(text)));
  return word == "T" || word == ".T." || word == "TRUE" || word == "Y" || word == "YES" ||
         word == "J" || word == "JA";
}

// The rich-edit window class is registered by riched20.dll.
void LoadRichEditLibrary() {
  // The library must be loaded before a window of its class is created. There is no matching
  // FreeLibrary, so the check keeps later rich edits from adding further load references.
  if (!GetModuleHandleA("riched20.dll")) LoadLibraryA("riched20.dll");
}

// The search is tied to position 0, so this is a prefix test: a text with a blank before the brace
// is plain text.
bool IsRtf(const Usual& value) {
  return value.IsString() && value.AsText().rfind("{\\rtf", 0) == 0;
}

// The stream callbacks of EM_STREAMIN and EM_STREAMOUT over a text and a read position.
struct RtfStream {
  // For streaming in, text is the source and at the next byte to hand over; for streaming out,
  // text only grows and at stays 0.
  std::string text;
  std::size_t at = 0;
};

// The control calls this repeatedly until *done is 0. With a text of 10000 bytes and requests of
// 4096 it gets 4096, 4096, 1808 and then 0, the end of the stream.
DWORD CALLBACK RtfIn(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* done) {
  auto& s = *reinterpret_cast<RtfStream*>(cookie);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), s.text.size() - s.at);
  std::memcpy(buffer, s.text.data() + s.at, n);
  s.at += n;
  *done = static_cast<LONG>(n);
  // Zero means success; any other value would make the control abandon the stream.
  return 0;
}

// The output arrives in pieces, so each is appended by its given length; the buffer is not treated
// as a zero-terminated string.
DWORD CALLBACK RtfOut(DWORD_PTR cookie, LPBYTE buffer, LONG given, LONG* done) {
  auto& s = *reinterpret_cast<RtfStream*>(cookie);
  s.text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(given));
  *done = given;
  return 0;
}

}  // namespace

Edit::Edit(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
           const Usual& style) {
  CreateEdit(std::move(owner), id, origin, size, style, "Edit", kDefaultStyle);
}

Edit::Edit(Args args)
    : Edit(OwnerArg(Arg(args, 0), "EDIT"), Arg(args, 1), *PointArgOrOrigin(Arg(args, 2), "EDIT"),
           *DimensionArgOrEmpty(Arg(args, 3), "EDIT"), Arg(args, 4)) {}

// Each class calls this from its own constructor body, after its base part was made by a default
// constructor. Virtual calls made while the window is created therefore reach the overrides of the
// class under construction. A given style replaces defaultStyle whole; nothing is merged in here.
void Edit::CreateEdit(Ref<EventContext> owner, const Usual& id, const Point& origin,
                      const Dimension& size, const Usual& style, const char* className,
                      DWORD defaultStyle) {
  const DWORD windowStyle =
      style.IsNil() ? defaultStyle : static_cast<DWORD>(ParamArg(style, "EDIT"));
  Create(std::move(owner), id, origin, size, className, windowStyle, WS_EX_CLIENTEDGE);
}

namespace {

// The field specification's VALTYPE; "" without one.
std::string FieldSpecType(const Ref<Object>& spec) {
  // The class is asked first whether it has VALTYPE, so a specification without one, like an
  // answer that is not a string, simply leaves the choice to the caller.
  if (spec && IsAccess(*spec, Symbol::Intern("VALTYPE"))) {
    Usual type = IVarGet(*spec, Symbol::Intern("VALTYPE"));
    if (type.IsString()) return std::string(type.AsText());
  }
  return {};
}

}  // namespace

// An empty answer passes the choice on to the next source. With a specification of "N" and the
// picture "L" the type is "N"; without the specification it is "L".
std::string Edit::ValueType() {
  std::string type = FieldSpecType(FieldSpec());
  if (type.empty()) type = PictureType();
  return type.empty() ? valueType_ : type;
}

// The conversion goes through the virtual NumberText and DateOf, so a derived edit can strip what
// its picture added before Val or CToD reads the text. A type other than N, D and L gives the text
// unchanged.
Usual Edit::Value() {
  const std::string text = TextValue();
  const std::string type = ValueType();
  if (type == "N") return Val(Usual(NumberText(text)));
  if (type == "D") return Usual(DateOf(text));
  if (type == "L") return Usual(LogicWord(text));
  return Usual(text);
}

// NIL changes the text but not the remembered type: after 5 and then NIL are assigned, the edit
// still reads its text as "N".
void Edit::Value(const Usual& value) {
  if (!value.IsNil()) valueType_ = ValType(value);
  TextValue(EditText(value));
}

Date Edit::DateOf(const std::string& text) { return CToD(Usual(text)); }

int32_t Edit::TextLimit() const {
  return Handle() ? static_cast<int32_t>(SendMessageA(Handle(), EM_GETLIMITTEXT, 0, 0)) : 0;
}

void Edit::TextLimit(int32_t limit) {
  if (Handle()) SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}

// The positions are fetched through the two pointers because the message's return value has only
// 16 bits for each. Without a window both stay 0, an empty selection at the start.
Ref<tabrix::Selection> Edit::Selection() const {
  DWORD start = 0;
  DWORD finish = 0;
  if (Handle()) {
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&finish));
  }
  return MakeRef<tabrix::Selection>(static_cast<int32_t>(start), static_cast<int32_t>(finish));
}

void Edit::Selection(const tabrix::Selection& selection) {
  if (Handle()) SendMessageA(Handle(), EM_SETSEL, selection.Start(), selection.Finish());
}

// The positions are fitted to the text before substr sees them. For "hello" and a selection of 2
// to 9, finish becomes 5 and the answer is "llo"; a negative position counts as 0 instead of
// turning into a huge unsigned one.
std::string Edit::SelectedText() const {
  const Ref<tabrix::Selection> selection = Selection();
  const std::string text = TextValue();
  const auto start = std::min(text.size(), static_cast<std::size_t>(std::max(0, selection->Start())));
  const auto finish =
      std::clamp(static_cast<std::size_t>(std::max(0, selection->Finish())), start, text.size());
  return text.substr(start, finish - start);
}

// The message is sent to the edit's own window, so in a single-line edit with a picture it ends up
// in SingleLineEdit::CallDefaultProc like a paste by the user.
void Edit::Paste() {
  if (Handle()) SendMessageA(Handle(), WM_PASTE, 0, 0);
}

void Edit::Cut() {
  if (Handle()) SendMessageA(Handle(), WM_CUT, 0, 0);
}

SingleLineEdit::SingleLineEdit(Ref<EventContext> owner, const Usual& id, const Point& origin,
                               const Dimension& size, const Usual& style) {
  CreateEdit(std::move(owner), id, origin, size, style, "Edit", Edit::kDefaultStyle);
}

SingleLineEdit::SingleLineEdit(Args args)
    : SingleLineEdit(OwnerArg(Arg(args, 0), "SINGLELINEEDIT"), Arg(args, 1),
                     *PointArgOrOrigin(Arg(args, 2), "SINGLELINEEDIT"),
                     *DimensionArgOrEmpty(Arg(args, 3), "SINGLELINEEDIT"), Arg(args, 4)) {}

// Each call makes a new processor, which holds a counted reference to this edit. It keeps no text
// of its own, so several of them can serve the same edit.
Ref<tabrix::EditString> SingleLineEdit::EditString() {
  if (picture_.empty()) return nullptr;
  return MakeRef<tabrix::EditString>(Ref<SingleLineEdit>(this));
}

namespace {

// The text on the clipboard; "" when there is none.
std::string ClipboardText() {
  std::string text;
  // A clipboard that cannot be opened, for instance because another window holds it, counts as
  // empty.
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
      // The length is bounded by the size of the memory block, so a text without a terminating
      // zero is not read past its end.
      text.assign(p, strnlen(p, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  // Needed after each successful OpenClipboard, also when no data came back: other programs cannot
  // open the clipboard until it is closed.
  CloseClipboard();
  return text;
}

}  // namespace

// Only printable characters and pastes are taken over here. Control characters such as backspace
// (0x08), a read-only edit and an edit without a picture keep the native behaviour.
LRESULT SingleLineEdit::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool typed = message == WM_CHAR && wParam >= 0x20 && wParam != 0x7F;
  const bool readOnly = Handle() && (GetWindowLongA(Handle(), GWL_STYLE) & ES_READONLY);
  if (picture_.empty() || !Handle() || readOnly || (!typed && message != WM_PASTE)) {
    return Edit::CallDefaultProc(message, wParam, lParam);
  }
  const Ref<tabrix::EditString> processor = EditString();
  if (typed) {
    // A refused character is consumed as well: returning 0 without calling the base keeps the
    // native edit from inserting it.
    if (!processor->ProcessChar(static_cast<char>(wParam))) MessageBeep(0xFFFFFFFF);
    return 0;
  }
  // ProcessChar reads the text and caret afresh for each character, so each one continues where
  // the last accepted one left off. Refused ones are skipped without a beep: if the "a" of "12a3"
  // is refused, "3" is still tried.
  for (const char c : ClipboardText()) processor->ProcessChar(c);
  return 0;
}

// Only a picture that is exactly one of these letters counts; for any other, the empty answer
// makes ValueType fall back to the type last assigned.
std::string SingleLineEdit::PictureType() {
  return picture_ == "L" || picture_ == "Y" ? "L" : "";
}

std::string SingleLineEdit::EditText(const Usual& value) {
  if (picture_.empty() || value.IsNil()) return Edit::EditText(value);
  try {
    // For a string the template's padding is cut back to the value's own length: "ab" shown as "ab
    // " becomes "ab", while "ab " keeps the blank it came with.
    std::string shown = Transform(value, Usual(picture_));
    // A text is not padded out to the template's width: blanks past its own length go.
    if (value.IsString()) {
      while (shown.size() > value.AsText().size() && shown.back() == ' ') shown.pop_back();
    }
    return shown;
  } catch (const HostError&) {
    return Edit::EditText(value);  // a value the picture cannot show (an object, an array)
  }
}

// Undoes the picture's formatting so that Val can read the number. With "." and "," as the decimal
// and thousands settings, @E and a template with ",", the text "1.234,56" becomes "1234.56".
std::string SingleLineEdit::NumberText(const std::string& text) {
  if (picture_.empty()) return text;
  const tabrix::Picture picture(picture_);
  const char decimal = SetDecimalSep();
  const bool swapped = picture.Has(PictureFunction::European);
  const char shownDecimal = swapped ? SetThousandSep() : decimal;
  const char shownThousands = swapped ? decimal : SetThousandSep();
  // The template is searched for the separator of the setting, even when the shown one is swapped.
  // Without grouping in the template, no character is dropped as a separator.
  const bool thousands = picture.Template().find(SetThousandSep()) != std::string::npos;
  std::string number;
  bool negative = false;
  for (const char c : text) {
    if (thousands && c == shownThousands) continue;
    // Both parentheses are dropped, but only the opening one makes the number negative: "(12.50)"
    // gives "-12.50".
    if (picture.Has(PictureFunction::Parens) && (c == '(' || c == ')')) {
      negative = negative || c == '(';
      continue;
    }
    number += c == shownDecimal ? decimal : c;
  }
  if (picture.Has(PictureFunction::Debit)) {
    // The trailing blanks go first so that the DB mark is found at the very end: "12.50 DB" is
    // read as "-12.50 ".
    const std::string trimmed = RTrim(Usual(number));
    if (trimmed.size() >= 2 && trimmed.compare(trimmed.size() - 2, 2, "DB") == 0) {
      negative = true;
      number = trimmed.substr(0, trimmed.size() - 2);
    }
  }
  if (!negative) return number;
  // The sign must stand directly before the first digit, so leading blanks are dropped: "   5"
  // becomes "-5". A text of blanks alone gets no sign.
  const std::size_t first = number.find_first_not_of(' ');
  return first == std::string::npos ? number : "-" + number.substr(first);
}

Date SingleLineEdit::DateOf(const std::string& text) {
  if (!tabrix::Picture(picture_).Has(PictureFunction::European)) return Edit::DateOf(text);
  // CToD reads by the date format setting: the day-first one stands in while it reads.
  const std::string format = SetDateFormat(EuropeanDateFormat());
  const Date date = CToD(Usual(text));
  SetDateFormat(format);
  return date;
}

MultiLineEdit::MultiLineEdit(Ref<EventContext> owner, const Usual& id, const Point& origin,
                             const Dimension& size, const Usual& style) {
  // ES_MULTILINE has to be there at creation, since an edit cannot be switched to it later. The
  // default lacks ES_AUTOHSCROLL, so long lines wrap; with a given style, scrolling is up to the
  // caller.
  const Usual multi = style.IsNil() ? Usual(static_cast<int32_t>(kDefaultStyle))
                                    : Usual(ParamArg(style, "MULTILINEEDIT") | ES_MULTILINE);
  CreateEdit(std::move(owner), id, origin, size, multi, "Edit", kDefaultStyle);
}

MultiLineEdit::MultiLineEdit(Args args)
    : MultiLineEdit(OwnerArg(Arg(args, 0), "MULTILINEEDIT"), Arg(args, 1),
                    *PointArgOrOrigin(Arg(args, 2), "MULTILINEEDIT"),
                    *DimensionArgOrEmpty(Arg(args, 3), "MULTILINEEDIT"), Arg(args, 4)) {}

RichEdit::RichEdit(Ref<EventContext> owner, const Usual& id, const Point& origin,
                   const Dimension& size, const Usual& style) {
  // This must come before CreateEdit: until the library is loaded, the window class named there
  // does not exist.
  LoadRichEditLibrary();
  const Usual multi = style.IsNil() ? Usual(static_cast<int32_t>(kDefaultStyle))
                                    : Usual(ParamArg(style, "RICHEDIT") | ES_MULTILINE);
  CreateEdit(std::move(owner), id, origin, size, multi, "RichEdit20A", kDefaultStyle);
}

// SendMessageA returns only when the streaming is over, so the stream and its descriptor can live
// on the stack. The RTF is answered as it is, without the conversion by ValueType.
Usual RichEdit::Value() {
  if (!rtf_ || !Handle()) return MultiLineEdit::Value();
  RtfStream stream;
  EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&stream), 0, RtfOut};
  SendMessageA(Handle(), EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&es));
  // Some rich edits stream a terminating zero byte after the closing brace.
  while (!stream.text.empty() && stream.text.back() == '\0') stream.text.pop_back();
  return Usual(stream.text);
}

void RichEdit::Value(const Usual& value) {
  // The flag is decided anew by each assignment and stays until the next one, so edits by the user
  // in between are still answered as RTF. Without a window there is nothing to stream into, and
  // the value takes the plain path.
  rtf_ = IsRtf(value) && Handle();
  if (!rtf_) {
    MultiLineEdit::Value(value);
    return;
  }
  RtfStream stream{std::string(value.AsText())};
  EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&stream), 0, RtfIn};
  // SF_RTF without the selection flag replaces the whole content, not just the selected part.
  SendMessageA(Handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
}

RichEdit::RichEdit(Args args)
    : RichEdit(OwnerArg(Arg(args, 0), "RICHEDIT"), Arg(args, 1),
               *PointArgOrOrigin(Arg(args, 2), "RICHEDIT"),
               *DimensionArgOrEmpty(Arg(args, 3), "RICHEDIT"),
               Arg(args, 4)) {}

// The table is built on the first call and shared from then on. Its entries call the C++ members,
// so overrides of the virtual ones apply to script calls too.
const ClassInfo& Edit::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Edit, TextControl>("EDIT", [](ClassInfo& c) {
    auto self = [](Object& o) -> Edit& { return static_cast<Edit&>(o); };
    c.Access("TEXTLIMIT", [self](Object& o) { return Usual(self(o).TextLimit()); })
        .Assign("TEXTLIMIT",
                [self](Object& o, const Usual& v) { self(o).TextLimit(LongArg(v, 0, "TEXTLIMIT")); })
        .Access("SELECTION", [self](Object& o) { return Usual(self(o).Selection()); })
        .Assign("SELECTION",
                [self](Object& o, const Usual& v) {
                  Ref<tabrix::Selection> s = ObjectArg<tabrix::Selection>(v, "SELECTION");
                  // An assignment that yields no selection object puts the caret at the start.
                  self(o).Selection(s ? *s : tabrix::Selection(0, 0));
                })
        .Access("SELECTEDTEXT", [self](Object& o) { return Usual(self(o).SelectedText()); })
        .Method("PASTE",
                [self](Object& o, Args) {
                  self(o).Paste();
                  // PASTE and CUT answer the edit itself, so that calls can be chained.
                  return Usual(Ref<Object>(&o));
                })
        .Method("CUT", [self](Object& o, Args) {
          self(o).Cut();
          return Usual(Ref<Object>(&o));
        });
  });
  return cls;
}

const ClassInfo& SingleLineEdit::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<SingleLineEdit, Edit>("SINGLELINEEDIT", [](ClassInfo& c) {
        auto self = [](Object& o) -> SingleLineEdit& { return static_cast<SingleLineEdit&>(o); };
        c.Access("PICTURE", [self](Object& o) { return Usual(self(o).Picture()); })
            .Access("__EDITSTRING", [self](Object& o) { return ObjectOrNull(self(o).EditString()); })
            .Assign("PICTURE", [self](Object& o, const Usual& v) {
              // A value that is not a string removes the picture, and typing then goes straight to
              // the native edit.
              self(o).Picture(v.IsString() ? std::string(v.AsText()) : std::string());
            });
      });
  return cls;
}

const ClassInfo& MultiLineEdit::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<MultiLineEdit, Edit>("MULTILINEEDIT");
  return cls;
}

const ClassInfo& RichEdit::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<RichEdit, MultiLineEdit>("RICHEDIT");
  return cls;
}

}  // namespace tabrix
