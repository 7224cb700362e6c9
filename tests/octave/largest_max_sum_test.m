## Runs with the address space capped at a few GiB, far below a whole table
## for the largest MAX_SUM (2^31 doubles, 16 GiB): the call is served in a
## few MiB, with the densities of a small MAX_SUM.

%!test
%! limits = fileread ("/proc/self/limits");
%! cap = regexp (limits, 'Max address space\s+(\d+)', "tokens", "once");
%! assert (! isempty (cap) && str2double (cap{1}) < 2^34,
%!         "run this file with the address space capped below 16 GiB");
%! x = [0.1; 1];
%! lambda = [5; 5];
%! largest = kelvaro (x, lambda, 3.5, 2^31 - 1, 1e-12, gammaln (1.75));
%! small = kelvaro (x, lambda, 3.5, 1000, 1e-12, gammaln (1.75));
%! assert (typecast (largest, "uint64"), typecast (small, "uint64"));
