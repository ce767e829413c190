// The browser's state over an open city file and the operations that relink
// the list and the deleted chain. They touch the file only; the browser
// redraws after them.
#pragma once

#include "input/city_records.h"
#include "input/virtual_array.h"

namespace input {

constexpr int kFirstListRow = 7;
constexpr int kLastListRow = 19;

struct CityBrowser {
    VirtualArray* array;
    CityHeader header;  // the authority while the browser runs; element 0 on closing
    int16_t current;    // kNoCity when the list is empty
    int row;            // screen row of the current entry
    CityRecord entry;   // copy of the current entry
};

// The steps of the browser's array operations, as "Array error number N"
// shows them.
enum CityStep : int {
    kStepWriteNewHeader = 107,
    kStepReadHeader = 115,
    kStepReadFirstEntry = 132,
    kStepMoveUp = 200,
    kStepMoveDown = 223,
    kStepWriteEditedEntry = 246,
    kStepInsertWalkDeleted = 263,
    kStepInsertReadBeforeLast = 274,
    kStepInsertWriteBeforeLast = 281,
    kStepInsertWriteCurrent = 303,
    kStepInsertReadPrevious = 311,
    kStepInsertWritePrevious = 318,
    kStepInsertWriteNew = 350,
    kStepInsertWriteTyped = 360,
    kStepDeleteWriteEntry = 375,
    kStepDeleteReadHead = 383,
    kStepDeleteWriteHead = 390,
    kStepDeleteReadPrevious = 400,
    kStepDeleteWritePrevious = 407,
    kStepDeleteReadNext = 420,
    kStepDeleteWriteNext = 427,
    kStepDeleteReadCurrent = 448,
    kStepUndeleteReadEntry = 467,
    kStepUndeleteReadHead = 476,
    kStepUndeleteWriteHead = 483,
    kStepUndeleteWriteCurrent = 496,
    kStepUndeleteReadPrevious = 504,
    kStepUndeleteWritePrevious = 511,
    kStepUndeleteWriteEntry = 528,
    kStepDrawList = 572,
};

// Each returns 0, or the array error number of the step that failed.
// insert_city answers kCityListFull when the file has no room for another
// entry: nothing has changed then.
constexpr int kCityListFull = -1;
// A new entry holding data, before the current one; it becomes current.
int insert_city(CityBrowser& browser, const PlaceGroup& data);
// The current entry onto the deleted chain; its successor (else its
// predecessor, a row higher) becomes current. Nothing happens when the list
// is empty.
int delete_city(CityBrowser& browser);
// The most recently deleted entry back, before the current one. Nothing
// happens when nothing is deleted.
int undelete_city(CityBrowser& browser);
// index (the current entry's prev or next) becomes current; false when it is
// kNoCity, or with error set to error_number when it cannot be read.
bool move_to_city(CityBrowser& browser, int16_t index, int error_number, int& error);

}  // namespace input
