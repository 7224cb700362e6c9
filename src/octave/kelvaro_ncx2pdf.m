% KELVARO_NCX2PDF  Noncentral chi-square density, accurate to the last digits.
%
%   y = kelvaro_ncx2pdf (x, df, delta)
%   log_y = kelvaro_ncx2pdf (x, df, delta, "log")
%
%   The probability density of the noncentral chi-square distribution with
%   df degrees of freedom and noncentrality delta at x, or with "log" its
%   natural logarithm. The inputs share one size, or are scalars that
%   stand for every element; the output has that size.
%
%   Accuracy, for every finite x, df and delta from 0 to realmax: within
%   1e-14 relative where the density is a normal double (within 1e-14
%   relative plus 2^-1074 where it is subnormal), and the logarithm
%   within 1e-14*max (1, abs (log_y)) wherever the density is positive,
%   however far below realmin it lies: log_y is never -Inf there, and
%   -realmax where the logarithm itself lies below -realmax. Every
%   processor gives the same bits.
%
%   Special values, as in the statistics package's ncx2pdf:
%     NaN in any input, df < 0 or delta < 0: NaN (also df = Inf);
%     x < 0 or x = Inf: 0;
%     x = 0: Inf for df < 2, exp (-delta/2)/2 for df = 2, 0 for df > 2;
%     delta = 0: the central chi-square density;
%     df = 0: the continuous part, without the mass at x = 0.
%   With "log" each is its logarithm (-Inf for 0).
%
%   Integer, single and logical inputs are taken as doubles; the result is
%   a double array.
%
%   Errors (identifier: cause)
%     kelvaro:nargin        fewer than 3 or more than 4 inputs
%     kelvaro:nargout       more than one output requested
%     kelvaro:xType         x is not a real, full numeric array
%     kelvaro:dfType        df is not a real, full numeric array
%     kelvaro:deltaType     delta is not a real, full numeric array
%     kelvaro:sizeMismatch  non-scalar inputs of different sizes
%     kelvaro:scaleOption   a fourth input other than "log"
%     kelvaro:notBuilt      kelvaro_ncx2pdf.mex is missing beside this file
%
%   Example
%     x = [0.5 1 5 20];
%     y = kelvaro_ncx2pdf (x, 3.5, 10)
%     log_y = kelvaro_ncx2pdf (5000, 3.5, 10, "log")   % y is below realmin
%
%   See also kelvaro.

% Octave runs this file only when kelvaro_ncx2pdf.mex is not beside it: the
% compiled module takes precedence over the help file of the same name.
function varargout = kelvaro_ncx2pdf (varargin)
  error ("kelvaro:notBuilt", ...
         ["kelvaro_ncx2pdf: the compiled module kelvaro_ncx2pdf.mex is " ...
          "missing from %s. Reinstall the kelvaro package with pkg " ...
          "install, or build it in the kelvaro source folder with " ...
          "'cmake -S . -B build && cmake --build build --target " ...
          "kelvaro_octave' and add build/octave, where it lands, to " ...
          "Octave's path with addpath."], fileparts (mfilename ("fullpath")));
end

## References from mpmath at 30 digits (the Bessel form).
%!assert (kelvaro_ncx2pdf (1, 3, 2), 0.12180056753215116, -1e-14)
%!assert (kelvaro_ncx2pdf ([5 20], 3.5, [10 50]), ...
%!        [0.036776938332790458 0.00085459866760846109], -1e-14)
%!assert (kelvaro_ncx2pdf (1e-100, 1, 200), 1484095.5931403377, -1e-14)
%!assert (kelvaro_ncx2pdf (2000, 4, 5, "log"), -903.42270744941451, -1e-14)
%!assert (kelvaro_ncx2pdf (2000, 4, 5), 0)

%!test
%! ## delta = 0 is the central density; df = 0 its continuous part.
%! assert (kelvaro_ncx2pdf (3, 4, 0), 0.16734762011132237, -1e-14);
%! assert (kelvaro_ncx2pdf (3, 4, 0), 3 * exp (-1.5) / 4, -1e-15);
%! assert (kelvaro_ncx2pdf (4, 0, 3), 0.078558106871543033, -1e-14);

%!test
%! ## The special values of ncx2pdf, and their logarithms.
%! x = [NaN 1 1 1 -1 Inf 0 0 0 0];
%! df = [3 NaN -1 3 3 3 1 0 2 3];
%! delta = [2 2 2 -1 2 2 2 2 2 2];
%! expected = [NaN NaN NaN NaN 0 0 Inf Inf exp(-1)/2 0];
%! assert (kelvaro_ncx2pdf (x, df, delta), expected);
%! assert (kelvaro_ncx2pdf (x, df, delta, "log"), log (expected), 1e-15);

%!test
%! ## Shapes: scalars stand for every element; the result has the size
%! ## of the arrays.
%! x = reshape (1:24, [2 3 4]) / 4;
%! y = kelvaro_ncx2pdf (x, 3.5, 10);
%! assert (size (y), [2 3 4]);
%! assert (y(2, 3, 4), kelvaro_ncx2pdf (x(2, 3, 4), 3.5, 10));
%! assert (kelvaro_ncx2pdf (2, [1 2; 3 4], 5), ...
%!         [kelvaro_ncx2pdf(2, 1, 5) kelvaro_ncx2pdf(2, 2, 5); ...
%!          kelvaro_ncx2pdf(2, 3, 5) kelvaro_ncx2pdf(2, 4, 5)]);
%! assert (size (kelvaro_ncx2pdf (zeros (0, 3), 1, 1)), [0 3]);
%! assert (kelvaro_ncx2pdf (int8 (2), single (3), true), ...
%!         kelvaro_ncx2pdf (2, 3, 1));

%!test
%! ## The logarithm stays finite where the density underflows.
%! log_y = kelvaro_ncx2pdf ([1e3 1e4 1e6], 3.5, 10, "log");
%! assert (all (isfinite (log_y)));
%! assert (kelvaro_ncx2pdf ([1e3 1e4 1e6], 3.5, 10), exp (log_y), -1e-13);
%! assert (log_y(3) < -4.9e5);

%!test
%! ## Every double is an input: far beyond the usual range, at x = 0 for
%! ## df = 2 in the log, and with df = -0 as 0.
%! assert (kelvaro_ncx2pdf (1e200, 1e200, 1e4, "log"), -231.52402142288921, -1e-14);
%! assert (kelvaro_ncx2pdf (1e100, 1e100, 1e100, "log"), -1.2257192377990688e99, -1e-14);
%! assert (kelvaro_ncx2pdf (0, 2, 1e4, "log"), -5000 - log (2), -1e-15);
%! assert (kelvaro_ncx2pdf (1, -0, 1), kelvaro_ncx2pdf (1, 0, 1));
%! assert (kelvaro_ncx2pdf (5e-324, 0, 1), 0.15163266492815836, -1e-14);

%!error id=kelvaro:nargin kelvaro_ncx2pdf (1, 2)
%!error id=kelvaro:nargin kelvaro_ncx2pdf (1, 2, 3, "log", 5)
%!error id=kelvaro:nargout [a, b] = kelvaro_ncx2pdf (1, 2, 3)
%!error id=kelvaro:xType kelvaro_ncx2pdf ("1", 2, 3)
%!error id=kelvaro:dfType kelvaro_ncx2pdf (1, 2i, 3)
%!error id=kelvaro:deltaType kelvaro_ncx2pdf (1, 2, {3})
%!error id=kelvaro:sizeMismatch kelvaro_ncx2pdf ([1 2], [1 2 3], 3)
%!error id=kelvaro:sizeMismatch kelvaro_ncx2pdf ([1 2], 1, [3; 4])
%!error id=kelvaro:scaleOption kelvaro_ncx2pdf (1, 2, 3, "ln")
%!error id=kelvaro:scaleOption kelvaro_ncx2pdf (1, 2, 3, 1)
%!error id=kelvaro:scaleOption kelvaro_ncx2pdf (1, 2, 3, ["log" char(0) "x"])

%!demo
%! ## The density and its logarithm for df 3.5 and delta 10, far into the
%! ## right tail: the density falls below realmin, and then to 0, while its
%! ## logarithm goes on.
%! ## Without a display Octave draws with gnuplot, and says so at length.
%! warning ("off", "Octave:gnuplot-graphics", "local");
%! x = linspace (0.01, 3000, 2000)';
%! y = kelvaro_ncx2pdf (x, 3.5, 10);
%! log_y = kelvaro_ncx2pdf (x, 3.5, 10, "log");
%! normal = y >= realmin;
%! first_tiny = find (! normal, 1);
%! printf ("density below realmin from x = %.1f, log density there %.3f\n", ...
%!         x(first_tiny), log_y(first_tiny));
%! printf ("density 0 from x = %.1f; log density at x = 3000: %.3f\n", ...
%!         x(find (y == 0, 1)), log_y(end));
%! figure ();
%! subplot (2, 1, 1);
%! core = x <= 60;
%! plot (x(core), y(core));
%! ylabel ("density");
%! title ("kelvaro\\_ncx2pdf (x, 3.5, 10)");
%! subplot (2, 1, 2);
%! plot (x(normal), log_y(normal), x(! normal), log_y(! normal));
%! legend ("density >= realmin", "density < realmin");
%! xlabel ("x");
%! ylabel ("log density");
