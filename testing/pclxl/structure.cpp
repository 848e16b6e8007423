/*
 * Checks the operations in one pass, in stream order. Each operator is looked up in a rule table
 * for its place and attributes, then its values and embedded data are checked, and only then does
 * it change the session, data source and page flags. That order lets BeginPage be judged as
 * standing outside a page and EndPage as standing inside one. Problems are collected without
 * stopping, except that an operator after EndSession ends the pass. Pages are noted by index on
 * the way and get their operation pointers at the end.
 */
#include "testing/pclxl/structure.h"

#include <algorithm>
#include <initializer_list>
#include <set>

namespace pclxl {
namespace {

// Session means inside a session but between pages, so an operator with that place is rejected
// while a page is open. SessionOrPage only asks for an open session, and Anywhere skips the place
// check.
enum class Where { OutsideSession, Session, Page, SessionOrPage, Anywhere };

// What an operator needs: where it may stand and which attributes it
// requires or accepts (any of `oneOf` must be present when non-empty).
struct Rule {
  uint8_t code;
  Where where;
  // An initializer_list does not own its elements. The arrays behind these lists live as long as
  // kRules because the table is initialized directly at namespace scope; a Rule built as a local
  // variable would lose them when its function returns.
  std::initializer_list<uint16_t> required;
  std::initializer_list<uint16_t> optional;
  std::initializer_list<uint16_t> oneOf;
};

// A row makes the attribute check strict: whatever is in none of its three lists is reported as
// unexpected. An operator without a row gets only the page, value and data checks. SetPageScale
// shows how the lists combine: PageScale alone passes, Measure with UnitsPerMeasure passes, but
// UnitsPerMeasure alone is accepted as an attribute and still reported as lacking the main one.
// Row order does not matter, since no code appears twice.
const Rule kRules[] = {
    {op::BeginSession, Where::OutsideSession, {attr::Measure, attr::UnitsPerMeasure}, {attr::ErrorReport}, {}},
    {op::EndSession, Where::Session, {}, {}, {}},
    {op::OpenDataSource, Where::Session, {attr::SourceType, attr::DataOrg}, {}, {}},
    {op::CloseDataSource, Where::Session, {}, {}, {}},
    {op::BeginPage, Where::Session, {attr::Orientation},
     {attr::MediaSource, attr::MediaType, attr::MediaDestination, attr::SimplexPageMode,
      attr::DuplexPageMode, attr::DuplexPageSide, attr::CustomMediaSizeUnits},
     {attr::MediaSize, attr::CustomMediaSize}},
    {op::EndPage, Where::Page, {}, {attr::PageCopies}, {}},
    {op::Comment, Where::Anywhere, {}, {attr::CommentData}, {}},
    {op::SetPageDefaultCTM, Where::Page, {}, {}, {}},
    {op::SetPageOrigin, Where::Page, {attr::PageOrigin}, {}, {}},
    {op::SetPageScale, Where::Page, {}, {attr::Measure, attr::UnitsPerMeasure}, {attr::PageScale, attr::Measure}},
    {op::SetPageRotation, Where::Page, {attr::PageAngle}, {}, {}},
    {op::SetColorSpace, Where::Page, {},
     {attr::ColorSpace, attr::PaletteDepth, attr::PaletteData, attr::ColorimetricColorSpace}, {attr::ColorSpace, attr::ColorimetricColorSpace}},
    {op::SetPaintTxMode, Where::Page, {attr::TxMode}, {}, {}},
    {op::SetSourceTxMode, Where::Page, {attr::TxMode}, {}, {}},
    {op::SetClipMode, Where::Page, {attr::ClipMode}, {}, {}},
    {op::SetFillMode, Where::Page, {attr::FillMode}, {}, {}},
    {op::SetClipToPage, Where::Page, {}, {}, {}},
    {op::SetROP, Where::Page, {attr::ROP3}, {}, {}},
    {op::Rectangle, Where::Page, {attr::BoundingBox}, {}, {}},
    {op::RemoveFont, Where::SessionOrPage, {attr::FontName}, {}, {}},
    {op::BeginFontHeader, Where::SessionOrPage, {attr::FontName, attr::FontFormat}, {}, {}},
    {op::ReadFontHeader, Where::SessionOrPage, {attr::FontHeaderLength}, {}, {}},
    {op::EndFontHeader, Where::SessionOrPage, {}, {}, {}},
    {op::BeginChar, Where::SessionOrPage, {attr::FontName}, {}, {}},
    {op::ReadChar, Where::SessionOrPage, {attr::CharCode, attr::CharDataSize}, {}, {}},
    {op::EndChar, Where::SessionOrPage, {}, {}, {}},
    {op::BeginRastPattern, Where::Page,
     {attr::ColorMapping, attr::ColorDepth, attr::SourceWidth, attr::SourceHeight,
      attr::DestinationSize, attr::PatternDefineID, attr::PatternPersistence},
     {}, {}},
    {op::ReadRastPattern, Where::Page, {attr::StartLine, attr::BlockHeight, attr::CompressMode},
     {attr::PadBytesMultiple, attr::BlockByteLength}, {}},
    {op::EndRastPattern, Where::Page, {}, {}, {}},
    {op::SetBrushSource, Where::Page, {}, {},
     {attr::RGBColor, attr::GrayLevel, attr::NullBrush, attr::PatternSelectID}},
    {op::SetPenSource, Where::Page, {}, {},
     {attr::RGBColor, attr::GrayLevel, attr::NullPen, attr::PatternSelectID}},
    {op::SetPenWidth, Where::Page, {attr::PenWidth}, {}, {}},
    {op::SetLineJoin, Where::Page, {attr::LineJoinStyle}, {}, {}},
    {op::SetLineCap, Where::Page, {attr::LineCapStyle}, {}, {}},
    {op::SetMiterLimit, Where::Page, {attr::MiterLength}, {}, {}},
    {op::SetLineDash, Where::Page, {}, {attr::DashOffset}, {attr::LineDashStyle, attr::SolidLine}},
    {op::SetCursor, Where::Page, {attr::Point}, {}, {}},
    {op::SetClipRectangle, Where::Page, {attr::ClipRegion, attr::BoundingBox}, {}, {}},
    {op::SetClipReplace, Where::Page, {attr::ClipRegion}, {}, {}},
    {op::NewPath, Where::Page, {}, {}, {}},
    {op::PaintPath, Where::Page, {}, {}, {}},
    {op::CloseSubPath, Where::Page, {}, {}, {}},
    {op::RectanglePath, Where::Page, {attr::BoundingBox}, {}, {}},
    {op::LinePath, Where::Page, {}, {attr::NumberOfPoints, attr::PointType}, {attr::EndPoint, attr::NumberOfPoints}},
    {op::LineRelPath, Where::Page, {}, {attr::NumberOfPoints, attr::PointType}, {attr::EndPoint, attr::NumberOfPoints}},
    {op::BezierPath, Where::Page, {}, {attr::ControlPoint1, attr::ControlPoint2, attr::EndPoint, attr::PointType},
     {attr::EndPoint, attr::NumberOfPoints}},
    {op::BezierRelPath, Where::Page, {}, {attr::ControlPoint1, attr::ControlPoint2, attr::EndPoint, attr::PointType},
     {attr::EndPoint, attr::NumberOfPoints}},
};

// Null means the operator has no row, which the caller handles as a case of its own and not as an
// error.
const Rule* rule_for(uint8_t code) {
  for (const auto& rule : kRules) {
    if (rule.code == code) return &rule;
  }
  return nullptr;
}

// An empty list contains nothing, so a row with three empty lists accepts no attributes at all.
bool contains(std::initializer_list<uint16_t> list, uint16_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::string where_text(const Operation& op) {
  return op.name() + " at offset " + std::to_string(op.offset);
}

// The first loop reports repeated and unlisted attributes while collecting the ids in `seen`; the
// later steps use that set to find what is missing. They must therefore follow the complete loop,
// because attributes may come in any order.
void check_attributes(const Operation& op, const Rule& rule, std::vector<std::string>& problems) {
  std::set<uint16_t> seen;
  for (const auto& a : op.attributes) {
    if (!seen.insert(a.id).second) {
      problems.push_back(where_text(op) + " repeats attribute " + std::string(attribute_name(a.id)));
    }
    if (!contains(rule.required, a.id) && !contains(rule.optional, a.id) && !contains(rule.oneOf, a.id)) {
      std::string name(attribute_name(a.id));
      problems.push_back(where_text(op) + " has unexpected attribute " +
                         (name.empty() ? std::to_string(a.id) : name));
    }
  }
  for (uint16_t id : rule.required) {
    if (!seen.count(id)) {
      problems.push_back(where_text(op) + " lacks attribute " + std::string(attribute_name(id)));
    }
  }
  // The size test is needed because none_of is true for an empty range; without it, each operator
  // with no oneOf list would be reported.
  if (rule.oneOf.size() > 0 &&
      std::none_of(rule.oneOf.begin(), rule.oneOf.end(), [&](uint16_t id) { return seen.count(id) > 0; })) {
    problems.push_back(where_text(op) + " lacks its main attribute");
  }
}

// Attribute values that have a closed range in the protocol.
void check_values(const Operation& op, std::vector<std::string>& problems) {
  auto bad = [&](const char* what) { problems.push_back(where_text(op) + ": " + what); };
  for (const auto& a : op.attributes) {
    const Value& v = a.value;
    // The checks go by attribute id whatever the operator, so Measure has the same limits on
    // BeginSession and on SetPageScale. They also reach operators without a rule.
    switch (a.id) {
      case attr::Orientation:
        // The shape is tested as well because integer() reads item 0 of any shape: an xy pair (1,
        // 5) would otherwise pass as orientation 1.
        if (v.shape != Shape::Scalar || v.integer() < 0 || v.integer() > 3) bad("Orientation out of range");
        break;
      case attr::Measure:
        if (v.shape != Shape::Scalar || v.integer() < 0 || v.integer() > 2) bad("Measure out of range");
        break;
      case attr::DataOrg:
        if (v.shape != Shape::Scalar || v.integer() < 0 || v.integer() > 1) bad("DataOrg out of range");
        break;
      case attr::ColorSpace:
        if (v.shape != Shape::Scalar || v.integer() < 0 || v.integer() > 6) bad("ColorSpace out of range");
        break;
      case attr::UnitsPerMeasure:
      case attr::PageScale:
      case attr::PageOrigin:
        if (v.shape != Shape::Xy) bad("attribute must be an xy pair");
        break;
      case attr::BoundingBox:
        if (v.shape != Shape::Box) bad("BoundingBox must be a box");
        break;
      case attr::CustomMediaSize:
        if (v.shape != Shape::Xy) bad("CustomMediaSize must be an xy pair");
        break;
      case attr::MediaSize:
        // A scalar is an enumeration value and a byte array is a name such as "A4"; arrays of
        // wider elements are refused.
        if (v.shape != Shape::Scalar && !(v.shape == Shape::Array && v.element == Element::UByte))
          bad("MediaSize must be an enumeration or a name");
        break;
      case attr::SimplexPageMode:
        if (v.shape != Shape::Scalar || v.integer() != 0) bad("SimplexPageMode out of range");
        break;
      case attr::DuplexPageMode:
        if (v.shape != Shape::Scalar || v.integer() < 0 || v.integer() > 1) bad("DuplexPageMode out of range");
        break;
      case attr::PageCopies:
        // There is only a lower bound here. Leaving the attribute out is not a problem, because
        // EndPage lists it as optional.
        if (v.shape != Shape::Scalar || v.integer() < 1) bad("PageCopies must be at least 1");
        break;
      default:
        break;
    }
  }
}

}  // namespace

void check_structure(Job& job) {
  bool inSession = false;
  // Stays true once set, unlike inSession, so that a second BeginSession and a stream without any
  // session can both be recognized.
  bool sessionSeen = false;
  bool sourceOpen = false;
  bool inPage = false;
  bool ended = false;
  Page page;
  for (size_t i = 0; i < job.operations.size(); ++i) {
    const Operation& op = job.operations[i];
    // Only the first operator after EndSession is reported; the rest of the stream is not
    // examined.
    if (ended) {
      job.problems.push_back(where_text(op) + " after EndSession");
      break;
    }
    const Rule* rule = rule_for(op.code);
    if (rule) {
      check_attributes(op, *rule, job.problems);
      bool placeOk = true;
      switch (rule->where) {
        case Where::OutsideSession:
          placeOk = !inSession;
          break;
        case Where::Session:
          placeOk = inSession && !inPage;
          break;
        case Where::Page:
          placeOk = inPage;
          break;
        case Where::SessionOrPage:
          placeOk = inSession;
          break;
        case Where::Anywhere:
          break;
      }
      // The flags still describe the state before this operator. A page without EndPage shows up
      // here: the CloseDataSource that follows needs Session, finds inPage true and is out of
      // place.
      if (!placeOk) job.problems.push_back(where_text(op) + " is out of place");
    } else if (!inPage && op.code != op::Comment) {
      // Operators without a rule of their own draw; they belong in a page,
      // except the font and stream downloads, which come between pages.
      bool between = (op.code >= op::BeginFontHeader && op.code <= op::SetCharAttributes) ||
                     (op.code >= op::BeginStream && op.code <= op::RemoveStream);
      // The two ranges cover 0x4F to 0x56 and 0x5B to 0x5F, so SetDefaultGS (0x57) and
      // SetColorTreatment (0x58) still need a page. In the first range only SetCharAttributes gets
      // this far, since the other codes there have rules.
      if (!between || !inSession) job.problems.push_back(where_text(op) + " outside a page");
    }
    check_values(op, job.problems);
    // Path runs given by NumberOfPoints carry their points as embedded data.
    const bool pointData = (op.code == op::LinePath || op.code == op::LineRelPath || op.code == op::BezierPath ||
                            op.code == op::BezierRelPath) &&
                           op.find(attr::NumberOfPoints) != nullptr;
    // This tests whether a block is present, not its size, so a block of zero bytes counts as
    // data. A LinePath with just an EndPoint must carry none.
    if ((takes_data(op.code) || pointData) && !op.data) job.problems.push_back(where_text(op) + " lacks its data");
    if (!(takes_data(op.code) || pointData) && op.data) job.problems.push_back(where_text(op) + " carries data");

    switch (op.code) {
      case op::BeginSession:
        if (sessionSeen) job.problems.push_back("a second session at offset " + std::to_string(op.offset));
        inSession = sessionSeen = true;
        break;
      case op::OpenDataSource:
        if (sourceOpen) job.problems.push_back("data source opened twice");
        sourceOpen = true;
        break;
      case op::CloseDataSource:
        if (!sourceOpen) job.problems.push_back("CloseDataSource without OpenDataSource");
        sourceOpen = false;
        break;
      case op::BeginPage:
        if (!sourceOpen) job.problems.push_back("BeginPage without an open data source");
        // Set even when the page was misplaced, so that its contents are not reported one by one
        // as lying outside a page.
        inPage = true;
        page = Page{};
        page.beginIndex = i;
        break;
      case op::EndPage:
        inPage = false;
        page.endIndex = i;
        // A page enters the list only at its EndPage, so one that is never closed is reported
        // below but cannot be looked up.
        job.pages.push_back(page);
        break;
      case op::EndSession:
        if (sourceOpen) job.problems.push_back("EndSession with the data source still open");
        inSession = false;
        ended = true;
        break;
      default:
        break;
    }
  }
  if (!sessionSeen) job.problems.push_back("no BeginSession");
  if (inPage) job.problems.push_back("the last page has no EndPage");
  // Without any session the missing BeginSession is reported alone, not followed by a missing end.
  if (!ended && sessionSeen) job.problems.push_back("no EndSession");
  // The pointers refer to elements of job.operations, so that vector must not be resized after
  // this. Returning or moving the Job keeps them valid, because a moved vector hands over its
  // storage.
  for (auto& p : job.pages) {
    p.begin = &job.operations[p.beginIndex];
    p.end = &job.operations[p.endIndex];
  }
}

}  // namespace pclxl
