// The numeric arguments of the processing modes with the ranges they have a meaning in, checked
// before a mode starts, so that a job never runs with a text read as 0 or a value no step takes.
#pragma once

#include <string>
#include <vector>

// The first numeric argument of the mode in args (argument 0 included, count already checked)
// that is not a number of its kind or lies outside its range, as a message naming the argument
// and the range ("BIN (argument 9) is '0'; it must be a whole number from 1 to 4"); empty when
// all are sound, and for modes without such arguments.
std::string CmdLineArgumentProblem(int mode, const std::vector<std::string>& args);
