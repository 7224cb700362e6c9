% KELVARO  Noncentral chi-square densities summed as a Poisson-weighted series.
%
%   [density, zero_column] = kelvaro (x, lambda, df, MAX_SUM, tol, log_norm0)
%
%   For every sample point x(i) with noncentrality lambda(i), kelvaro sums
%   the terms
%
%     t(k) = exp (k*log (lambda(i)*x(i)/4) + (df-2)/2*log (x(i)/2)
%                 - (lambda(i) + x(i))/2 - log_norm(k))
%
%   with log_norm(0) = log_norm0 and
%   log_norm(j) = log_norm(j-1) + log ((j + (df-2)/2)*j). It starts near
%   the largest term, walks up and then down until a term is not above tol,
%   and returns half the sum. With log_norm0 = gammaln (df/2) that is the
%   noncentral chi-square probability density with df degrees of freedom
%   and noncentrality lambda(i) at x(i).
%
%   Inputs
%     x          real double array. Each row is one sample point: there are
%                rows (x) samples, the first rows (x) elements of x.
%     lambda     real double array with at least rows (x) elements;
%                lambda(i) is the noncentrality of sample i.
%     df         real scalar: degrees of freedom, shared by all samples.
%     MAX_SUM    real scalar: the largest series index, truncated toward
%                zero; it must then lie in 0 ... 2147483647.
%     tol        real scalar: each walk stops after the first term that is
%                not above tol (an absolute bound, e.g. 1e-12). With
%                tol <= 0, Inf or NaN every density is 0. A density far
%                below tol is cut short: for full accuracy give about
%                1e-16 times the smallest density that must be exact
%                (1e-300 for all of them); the walks, and the time, grow
%                as tol falls.
%     log_norm0  real scalar: the first log-normaliser; gammaln (df/2) for
%                the noncentral chi-square density.
%     Inputs after the sixth are ignored.
%
%   Outputs
%     density      rows (x)-by-1 column of the halved sums.
%     zero_column  rows (x)-by-1 column of zeros.
%
%   Warning
%     When the upward walk of sample i reaches the term with index MAX_SUM,
%     that sample's series is cut there: kelvaro warns
%       adding up of infinite sum is stopped because MAX_SUM is reached at
%       sample point:
%     and prints the zero-based sample index i-1 on the next line. The
%     density is still returned; a larger MAX_SUM gives the full series.
%     x <= 0, lambda <= 0 or NaN inputs give NaN densities, not errors.
%
%   Errors (identifier: cause)
%     kelvaro:nargin          fewer than six inputs
%     kelvaro:nargout         more than two outputs requested
%     kelvaro:xType           x is not a real, full double array
%     kelvaro:xSize           x has rows but no columns
%     kelvaro:tooManySamples  x has more than 2147483647 rows
%     kelvaro:lambdaType      lambda is not a real, full double array
%     kelvaro:lambdaSize      lambda has fewer elements than x has rows
%     kelvaro:scalarType      df, MAX_SUM, tol or log_norm0 is not a real
%                             numeric or logical scalar
%     kelvaro:maxSum          MAX_SUM is outside 0 ... 2147483647 after
%                             truncation (NaN and Inf included)
%     kelvaro:outOfMemory     no memory for the working space (3 MiB at most)
%     kelvaro:notBuilt        kelvaro.mex is missing beside this file
%
%   Example
%     df = 3.5;
%     x = [0.1; 1; 5; 20];
%     lambda = [5; 5; 5; 50];
%     [density, zero_column] = kelvaro (x, lambda, df, 1000, 1e-12, ...
%                                       gammaln (df/2))
%
%   See also kelvaro_ncx2pdf (the density itself, accurate everywhere),
%   besseli, gammaln.

% Octave runs this file only when kelvaro.mex is not beside it: the compiled
% module takes precedence over the help file of the same name.
function varargout = kelvaro (varargin)
  error ("kelvaro:notBuilt", ...
         ["kelvaro: the compiled module kelvaro.mex is missing from %s. " ...
          "Reinstall the kelvaro package with pkg install, or build it in " ...
          "the kelvaro source folder with " ...
          "'cmake -S . -B build && cmake --build build --target " ...
          "kelvaro_octave' and add build/octave, where it lands, to " ...
          "Octave's path with addpath."], fileparts (mfilename ("fullpath")));
end

%!shared x, lambda, df, log_norm0, warning_text
%! x = [0.1; 1; 5; 20; 100];
%! lambda = [5; 5; 5; 50; 500];
%! df = 3.5;
%! log_norm0 = gammaln (df / 2);
%! warning_text = ["adding up of infinite sum is stopped because " ...
%!                 "MAX_SUM is reached at sample point:"];

%!test
%! ## The documented example: the noncentral chi-square densities.
%! [density, zero_column] = kelvaro (x, lambda, df, 1000, 1e-12, log_norm0);
%! assert (density, [0.00481980663998; 0.0305340640580; 0.0861111372850; ...
%!                   0.000854598667568; 5.14820963107e-37], -2e-11);
%! assert (zero_column, zeros (5, 1));

%!test
%! ## MAX_SUM 5 cuts every series; MAX_SUM 0 keeps the first term alone.
%! evalc ("cut_at_5 = kelvaro (x, lambda, df, 5, 1e-12, log_norm0);");
%! assert (cut_at_5, [0.00481980663997; 0.0305340378098; 0.0859069019571; ...
%!                    3.58009513500e-8; 2.72339704896e-114], -2e-11);
%! evalc ("cut_at_0 = kelvaro (x, lambda, df, 0, 1e-12, log_norm0);");
%! assert (cut_at_0, [0.00449160461989; 0.0161053068231; 0.00728798621396; ...
%!                    1.92893715651e-15; 5.26632767485e-130], -2e-11);

%!test
%! ## The warning, then the zero-based index of each sample it concerns.
%! warning ("off", "backtrace", "local");
%! lastwarn ("");
%! text = evalc (["kelvaro ([0.1; 50; 1; 200], [5; 300; 5; 300], 3.5, " ...
%!                "40, 1e-12, gammaln (1.75));"]);
%! assert (text, sprintf ("warning: %s\n1 \nwarning: %s\n3 \n", ...
%!                        warning_text, warning_text));
%! assert (lastwarn (), warning_text);

%!test
%! ## Shapes: the sample count is the row count of x.
%! [density, zero_column] = kelvaro (zeros (0, 1), [], df, 10, 1e-12, 0);
%! assert (size (density), [0 1]);
%! assert (size (zero_column), [0 1]);
%! assert (size (kelvaro ([1 2 3], [5 5 5], df, 1000, 1e-12, log_norm0)), [1 1]);
%! assert (kelvaro ([x x], [lambda; lambda], df, 1000, 1e-12, log_norm0), ...
%!         kelvaro (x, lambda, df, 1000, 1e-12, log_norm0));
%! assert (kelvaro (x, lambda, df, 1000.9, 1e-12, log_norm0), ...
%!         kelvaro (x, lambda, df, 1000, 1e-12, log_norm0));

%!test
%! ## Values outside the meaningful range give NaN or 0, not errors.
%! assert (kelvaro (x, lambda, df, 1000, 0, log_norm0), zeros (5, 1));
%! assert (isnan (kelvaro ([0; -1; NaN], [5; 5; 5], df, 1000, 1e-12, 0)));

%!assert (kelvaro (1, 5, 3.5, 1000, 1e-12, gammaln (1.75)), 0.0305340640580, -2e-11)
%!assert (kelvaro ([1; 5], [5; 5], 3.5, 1000, 0, gammaln (1.75)), [0; 0])
%!assert (nthargout (2, @kelvaro, [1; 5], [5; 5], 3.5, 1000, 1e-12, 0), [0; 0])

%!error id=kelvaro:nargin kelvaro (1, 5, 3.5, 1000, 1e-12)
%!error id=kelvaro:nargout [a, b, c] = kelvaro (1, 5, 3.5, 1000, 1e-12, 0)
%!error id=kelvaro:xType kelvaro (single (1), 5, 3.5, 1000, 1e-12, 0)
%!error id=kelvaro:xSize kelvaro (zeros (2, 0), 5, 3.5, 1000, 1e-12, 0)
%!error id=kelvaro:tooManySamples kelvaro (zeros (2^31, 0), 5, 3.5, 1000, 1e-12, 0)
%!error id=kelvaro:lambdaType kelvaro (1, int32 (5), 3.5, 1000, 1e-12, 0)
%!error id=kelvaro:lambdaSize kelvaro ([1; 2], 5, 3.5, 1000, 1e-12, 0)
%!error id=kelvaro:scalarType kelvaro (1, 5, [3 4], 1000, 1e-12, 0)
%!error id=kelvaro:maxSum kelvaro (1, 5, 3.5, -1, 1e-12, 0)
%!error id=kelvaro:maxSum kelvaro (1, 5, 3.5, NaN, 1e-12, 0)

%!demo
%! ## Densities for df 2, 5 and 10 and lambda 1 and 8, beside the Bessel
%! ## form of the same density, and their curves.
%! ## Without a display Octave draws with gnuplot, and says so at length.
%! warning ("off", "Octave:gnuplot-graphics", "local");
%! x = (1:400)' / 10;
%! dfs = [2 5 10];
%! lambdas = [1 8];
%! figure ();
%! hold on;
%! for df = dfs
%!   for lambda = lambdas
%!     density = kelvaro (x, repmat (lambda, size (x)), df, 10000, 1e-300, ...
%!                        gammaln (df / 2));
%!     reference = ncx2_bessel_density (x, df, repmat (lambda, size (x)));
%!     printf ("df %2d, lambda %d: largest relative difference %.1e\n", ...
%!             df, lambda, max (abs (density - reference) ./ reference));
%!     plot (x, density, "displayname", sprintf ("df %d, lambda %d", df, lambda));
%!   endfor
%! endfor
%! hold off;
%! legend ("show");
%! xlabel ("x");
%! ylabel ("density");
%! title ("Noncentral chi-square densities from kelvaro");
