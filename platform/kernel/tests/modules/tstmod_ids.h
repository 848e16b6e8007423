// Resource ids of the test modules' script, shared by the script and the
// tests (macros only, so the resource compiler can read it too).
#pragma once

#define IDS_HELLO 1
#define IDS_EMPTY 2
#define IDS_GERMAN_ONLY 3
#define IDS_SENTENCE 17
#define IDS_ERROR 100
#define IDS_UMLAUT 101
#define IDS_JAPANESE 102
#define IDS_LAST 65535

#define IDD_PLAIN 200
#define IDD_EXTENDED 201

#define IDR_BLOB 300
