// Names and codes of the PCL XL binary protocol (classes 1.1 to 3.0):
// data-type tags, operators and attribute ids, with the enumerations the
// tests compare against.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pclxl {

// Data-type tags of the binary stream.
enum class Tag : uint8_t {
  // In the value tags the low three bits give the element type and the higher bits the shape: 0xC0
  // for scalars, 0xC8 for arrays, 0xD0 for xy pairs and 0xE0 for boxes. So 0xD3 is 0xD0 plus 3, a
  // pair of signed 16-bit numbers.
  UByte = 0xC0,
  UInt16 = 0xC1,
  UInt32 = 0xC2,
  SInt16 = 0xC3,
  SInt32 = 0xC4,
  Real32 = 0xC5,
  // An array carries its length as a tagged number of its own between the tag and the elements: C8
  // C0 02 41 34 is a byte array with a ubyte count of 2, holding "A4".
  UByteArray = 0xC8,
  UInt16Array = 0xC9,
  UInt32Array = 0xCA,
  SInt16Array = 0xCB,
  SInt32Array = 0xCC,
  Real32Array = 0xCD,
  // Two elements follow, x before y. In a little-endian stream D1 58 02 58 02 is the pair (600,
  // 600), as 0x0258 is 600.
  UByteXy = 0xD0,
  UInt16Xy = 0xD1,
  UInt32Xy = 0xD2,
  SInt16Xy = 0xD3,
  SInt32Xy = 0xD4,
  Real32Xy = 0xD5,
  // Four elements follow, with no count in front.
  UByteBox = 0xE0,
  UInt16Box = 0xE1,
  UInt32Box = 0xE2,
  SInt16Box = 0xE3,
  SInt32Box = 0xE4,
  Real32Box = 0xE5,
  // An id comes after the value it names, and both come before the operator: C0 02 F8 25 43 is the
  // value 2, the id 37 (MediaSize), then BeginPage. The ids listed below go up to 177, so this
  // one-byte form can hold each of them.
  AttrUByte = 0xF8,
  AttrUInt16 = 0xF9,
  // Stands after an operator and gives the size of its embedded data in four bytes, in the byte
  // order of the stream.
  DataLength = 0xFA,
  // The short form with a one-byte size, for blocks of up to 255 bytes: FB 03 01 02 03 carries
  // three bytes.
  DataLengthByte = 0xFB,
};

// An array with one item is still an Array, so a check for Scalar rejects it although both hold a
// single number.
enum class Shape { Scalar, Xy, Box, Array };
// The order follows the low three bits of the value tags: SInt16 is 3 here and in 0xC3, 0xCB, 0xD3
// and 0xE3.
enum class Element { UByte, UInt16, UInt32, SInt16, SInt32, Real32 };

// The two halves of a value tag taken apart: SInt16Xy becomes Xy with SInt16.
struct TagInfo {
  Shape shape;
  Element element;
};

// The shape and element type of a value tag; nullopt for other bytes.
std::optional<TagInfo> value_tag(uint8_t tag);
// Size in bytes of one element.
unsigned element_size(Element element);

// Bytes that separate tokens and carry no meaning.
bool is_whitespace(uint8_t byte);

// Operator names by code; empty for codes that are no operator.
std::string_view operator_name(uint8_t code);
// Attribute names by id; empty for unknown ids.
std::string_view attribute_name(uint16_t id);

namespace op {
// The codes run from 0x41 to 0xB9, below the first value tag at 0xC0, so one byte tells an
// operator from a tag. Their numeric order matters too: the structure check compares against the
// ranges BeginFontHeader to SetCharAttributes and BeginStream to RemoveStream. Plain uint8_t
// constants can be compared with Operation::code and used as case labels without a cast.
constexpr uint8_t BeginSession = 0x41, EndSession = 0x42, BeginPage = 0x43, EndPage = 0x44,
                  VendorUnique = 0x46, Comment = 0x47, OpenDataSource = 0x48,
                  CloseDataSource = 0x49, EchoComment = 0x4A, Query = 0x4B,
                  Diagnostic3 = 0x4C, BeginFontHeader = 0x4F, ReadFontHeader = 0x50,
                  EndFontHeader = 0x51, BeginChar = 0x52, ReadChar = 0x53, EndChar = 0x54,
                  RemoveFont = 0x55, SetCharAttributes = 0x56, SetDefaultGS = 0x57,
                  SetColorTreatment = 0x58, BeginStream = 0x5B, ReadStream = 0x5C,
                  EndStream = 0x5D, ExecStream = 0x5E, RemoveStream = 0x5F, PopGS = 0x60,
                  PushGS = 0x61, SetClipReplace = 0x62, SetBrushSource = 0x63,
                  SetCharAngle = 0x64, SetCharScale = 0x65, SetCharShear = 0x66,
                  SetClipIntersect = 0x67, SetClipRectangle = 0x68, SetClipToPage = 0x69,
                  SetColorSpace = 0x6A, SetCursor = 0x6B, SetCursorRel = 0x6C,
                  SetHalftoneMethod = 0x6D, SetFillMode = 0x6E, SetFont = 0x6F,
                  SetLineDash = 0x70, SetLineCap = 0x71, SetLineJoin = 0x72,
                  SetMiterLimit = 0x73, SetPageDefaultCTM = 0x74, SetPageOrigin = 0x75,
                  SetPageRotation = 0x76, SetPageScale = 0x77, SetPaintTxMode = 0x78,
                  SetPenSource = 0x79, SetPenWidth = 0x7A, SetROP = 0x7B,
                  SetSourceTxMode = 0x7C, SetCharBoldValue = 0x7D, SetNeutralAxis = 0x7E,
                  SetClipMode = 0x7F, SetPathToClip = 0x80, SetCharSubMode = 0x81,
                  BeginUserDefinedLineCap = 0x82, EndUserDefinedLineCap = 0x83,
                  CloseSubPath = 0x84, NewPath = 0x85, PaintPath = 0x86, ArcPath = 0x91,
                  SetColorTrapping = 0x92, BezierPath = 0x93, SetAdaptiveHalftoning = 0x94,
                  BezierRelPath = 0x95, Chord = 0x96, ChordPath = 0x97, Ellipse = 0x98,
                  EllipsePath = 0x99, LinePath = 0x9B, LineRelPath = 0x9D, Pie = 0x9E,
                  PiePath = 0x9F, Rectangle = 0xA0, RectanglePath = 0xA1,
                  RoundRectangle = 0xA2, RoundRectanglePath = 0xA3, Text = 0xA8,
                  TextPath = 0xA9, BeginImage = 0xB0, ReadImage = 0xB1, EndImage = 0xB2,
                  BeginRastPattern = 0xB3, ReadRastPattern = 0xB4, EndRastPattern = 0xB5,
                  BeginScan = 0xB6, EndScan = 0xB8, ScanLineRel = 0xB9;
}  // namespace op

namespace attr {
// Ids and operator codes are separate number spaces that overlap: StartLine is 109, the same byte
// as SetHalftoneMethod (0x6D). In the stream the attribute tag in front of an id tells them apart,
// and here the namespaces do.
constexpr uint16_t PaletteDepth = 2, ColorSpace = 3, NullBrush = 4, NullPen = 5,
                   PaletteData = 6, PatternSelectID = 8, GrayLevel = 9, RGBColor = 11,
                   PatternOrigin = 12, NewDestinationSize = 13, ColorimetricColorSpace = 17, DeviceMatrix = 33,
                   DitherMatrixDataType = 34, DitherOrigin = 35, MediaDestination = 36,
                   MediaSize = 37, MediaSource = 38, MediaType = 39, Orientation = 40,
                   PageAngle = 41, PageOrigin = 42, PageScale = 43, ROP3 = 44, TxMode = 45,
                   CustomMediaSize = 47, CustomMediaSizeUnits = 48, PageCopies = 49,
                   DitherMatrixSize = 50, DitherMatrixDepth = 51, SimplexPageMode = 52,
                   DuplexPageMode = 53, DuplexPageSide = 54, ArcDirection = 65,
                   BoundingBox = 66, DashOffset = 67, EllipseDimension = 68, EndPoint = 69,
                   FillMode = 70, LineCapStyle = 71, LineJoinStyle = 72, MiterLength = 73,
                   LineDashStyle = 74, PenWidth = 75, Point = 76, NumberOfPoints = 77,
                   SolidLine = 78, StartPoint = 79, PointType = 80, ControlPoint1 = 81,
                   ControlPoint2 = 82, ClipRegion = 83, ClipMode = 84, ColorDepth = 98,
                   BlockHeight = 99, ColorMapping = 100, CompressMode = 101,
                   DestinationBox = 102, DestinationSize = 103, PatternPersistence = 104,
                   PatternDefineID = 105, SourceHeight = 107, SourceWidth = 108,
                   StartLine = 109, PadBytesMultiple = 110, BlockByteLength = 111,
                   NumberOfScanLines = 115, ColorTreatment = 120, CommentData = 129,
                   DataOrg = 130, Measure = 134, SourceType = 136, UnitsPerMeasure = 137,
                   StreamName = 139, StreamDataLength = 140, ErrorReport = 143,
                   CharAngle = 161, CharCode = 162, CharDataSize = 163, CharScale = 164,
                   CharShear = 165, CharSize = 166, FontHeaderLength = 167, FontName = 168,
                   FontFormat = 169, SymbolSet = 170, TextData = 171,
                   CharSubModeArray = 172, WritingMode = 173, XSpacingData = 175,
                   YSpacingData = 176, CharBoldValue = 177;
}  // namespace attr

// Operators followed by an embedded data block.
bool takes_data(uint8_t code);

}  // namespace pclxl
