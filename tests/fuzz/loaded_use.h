// What the program does with objects of the classes it keeps, done to a loaded object: a loader
// that accepts a form must leave an object that takes all of it.
#pragma once

#include "base/object.h"

// Window controls are created in an offscreen form (forms on their own), painted, resized and
// painted again, and the mouse is moved over every window they made; a thread pool runs its
// waiting jobs on a worker; a line reader is read to its end. Other objects are left as they are.
// A use that does not end (a reader that never reaches its end, jobs that no worker takes) fails
// the fuzz run.
void UseLoaded(CTesObject& object);
